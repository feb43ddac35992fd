#include "recorded_course.h"

#include <array>
#include <cstddef>

#include "course_error.h"
#include "game_log_reader.h"
#include "move_log_reader.h"
#include "read_only_file.h"
#include "record_format.h"

namespace {

// The stakes the game offers (its stake group, window/stake_table.h).
constexpr std::array<std::int32_t, 6> kStakes = {10, 20, 30, 40, 50, 100};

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

// The first bytes of a game log are text, and a move log's first record, a count below 2^24,
// has a zero byte among them.
bool LooksLikeText(std::span<const char> head) {
    for (const char byte : head) {
        if (byte == '\0') return false;
    }
    return true;
}

// Reads the rest of `file` through `reader`, a piece at a time.
template <class Reader>
void ReadThrough(TReadOnlyFile& file, Reader& reader) {
    constexpr std::size_t kPiece = 1 << 20;  // few calls, and the piece still in the cache
    if constexpr (std::is_same_v<Reader, TMoveLogReader>) {
        for (;;) {
            const std::span<char> room = reader.Room();
            const std::size_t read = file.Read(room.first(std::min(room.size(), kPiece)));
            if (read == 0) return;
            reader.Took(read);
        }
    } else {
        const auto piece = std::make_unique_for_overwrite<char[]>(kPiece);
        while (const std::size_t read = file.Read({piece.get(), kPiece})) {
            reader.Feed({piece.get(), read});
        }
    }
}

template <class Reader>
TRecordedCourse ReadAs(TReadOnlyFile& file, std::span<const char> head, std::uint64_t length,
                       std::uint64_t most) {
    if (length > most) {
        if constexpr (std::is_same_v<Reader, TMoveLogReader>)
            course_error::TooManyMoves(file.Name());
        course_error::TooLong(file.Name(), length);
    }
    Reader reader(file.Name(), length);
    reader.Feed(head);
    ReadThrough(file, reader);
    return reader.Finish();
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

TRecordedCourse ReadRecordedCourse(const std::filesystem::path& path, const std::string& name) {
    TReadOnlyFile file(path, name);
    const TFileIdentity opened = file.Identity();
    std::array<char, kRecordSize> head{};
    const std::span<const char> headRead(head.data(), file.Read(head));
    if (headRead.empty()) course_error::Empty(name);
    TRecordedCourse course =
        LooksLikeText(headRead)
            ? ReadAs<TGameLogReader>(file, headRead, opened.size, kMaxGameLogBytes)
            : ReadAs<TMoveLogReader>(file, headRead, opened.size, kMaxMoveLogBytes);
    // The game replaces its logs by renaming, which leaves this file as it was; a folder that
    // allows no renaming has them written in place, and then what was read may be half of one.
    if (file.Identity() != opened) course_error::Changing(name);
    return course;
}
