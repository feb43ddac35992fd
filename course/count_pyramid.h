#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "count_range.h"

// The range of any stretch of a course at once, however long: the ranges of blocks of 16 counts,
// of blocks of 16 of those, and so on up, made once in one pass over the counts and a sixteenth
// of one above it. A stretch is then its whole blocks of the highest levels it spans and at most
// 15 blocks or counts on each side at each level below: some hundreds of looks for a stretch of
// 10,000,000 moves, where RangeOf() takes 10,000,000. The pyramid takes about an eighth of the
// counts' memory, and refers to them, which must outlive it.
class TCountPyramid {
public:
    static constexpr std::size_t kFanOut = 16;

    explicit TCountPyramid(std::span<const std::int32_t> counts);

    // The range of counts [begin, end), which must lie within them.
    TCountRange Range(std::size_t begin, std::size_t end) const;
    // Where the counts first reach `count`; the number of counts where they never do.
    std::size_t FirstReaching(std::int32_t count) const;

private:
    std::span<const std::int32_t> counts_;
    std::vector<std::vector<TCountRange>> levels_;  // blocks of 16, 256, ... counts
};
