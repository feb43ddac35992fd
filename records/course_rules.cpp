#include "course_rules.h"

#include <algorithm>
#include <cstddef>

#include "course_error.h"
#include "stakes.h"

namespace {

// The first count from `from` on that does not follow its previous one as a game's does, or
// counts.size(). Adds the words up in one mask, with no branch, so that the compiler checks
// several at once: a step is -1 or +1 exactly when it plus 1 is 0 or 2, and a count of 0 may
// have no count after it.
std::size_t FirstWrongStep(std::span<const std::int32_t> counts) {
    constexpr std::size_t kBlock = 4096;
    for (std::size_t begin = 1; begin < counts.size(); begin += kBlock) {
        const std::size_t end = std::min(counts.size(), begin + kBlock);
        std::uint32_t wrong = 0;
        for (std::size_t i = begin; i < end; ++i) {
            const auto before = static_cast<std::uint32_t>(counts[i - 1]);
            const std::uint32_t stepPlusOne = static_cast<std::uint32_t>(counts[i]) - before + 1;
            wrong |= (stepPlusOne & ~2u) | static_cast<std::uint32_t>(before == 0);
        }
        if (wrong == 0) continue;
        for (std::size_t i = begin; i < end; ++i) {
            const std::int64_t step = std::int64_t{counts[i]} - counts[i - 1];
            if (counts[i - 1] == 0 || (step != 1 && step != -1)) return i;
        }
    }
    return counts.size();
}

}  // namespace

std::int32_t StakeBefore(std::int32_t firstCount) {
    for (const std::int32_t stake : kStakes) {
        if (firstCount == stake - 1 || firstCount == stake + 1) return stake;
    }
    return 0;
}

std::int32_t CheckedStake(std::span<const std::int32_t> counts, const std::string& name) {
    if (counts.empty()) course_error::Empty(name);
    const std::int32_t stake = StakeBefore(counts[0]);
    if (stake == 0) course_error::FirstCount(name, counts[0]);
    const std::size_t wrong = FirstWrongStep(counts);
    if (wrong == counts.size()) return stake;
    const auto move = static_cast<std::int64_t>(wrong) + 1;
    if (counts[wrong - 1] == 0) course_error::AfterRuin(name, move);
    course_error::Step(name, move, counts[wrong - 1], counts[wrong]);
}
