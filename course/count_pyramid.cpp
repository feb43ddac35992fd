/*
 * Builds block ranges from the bottom up in the constructor, then answers two questions from them.
 * Range() climbs from the counts through the levels and takes the ragged ends at each, while
 * FirstReaching() skips along the lowest level and then scans counts. Neither changes anything,
 * and both still read the counts through the span, so the levels must go on matching them.
 */
#include "count_pyramid.h"

namespace {

// The ranges of each whole block of kFanOut counts, and of the counts left over.
std::vector<TCountRange> FirstLevel(std::span<const std::int32_t> counts) {
    constexpr std::size_t kFanOut = TCountPyramid::kFanOut;
    // Rounded up, so that a last partial block gets a range too: 35 counts make 3 blocks, two
    // whole and one of 3 counts.
    std::vector<TCountRange> level((counts.size() + kFanOut - 1) / kFanOut);
    const std::size_t whole = counts.size() / kFanOut;
    for (std::size_t block = 0; block < whole; ++block) {
        // A block's lowest and highest as two plain loops of fixed length, which the compiler
        // makes a few vector instructions each.
        const std::int32_t* first = counts.data() + block * kFanOut;
        std::int32_t low = first[0];
        std::int32_t high = first[0];
        for (std::size_t i = 1; i < kFanOut; ++i) low = first[i] < low ? first[i] : low;
        for (std::size_t i = 1; i < kFanOut; ++i) high = first[i] > high ? first[i] : high;
        level[block] = {low, high};
    }
    // Skipped where the counts divide evenly: 32 counts give 2 whole blocks and a level of 2.
    if (whole < level.size()) level[whole] = RangeOf(counts.subspan(whole * kFanOut));
    return level;
}

std::vector<TCountRange> LevelAbove(const std::vector<TCountRange>& below) {
    constexpr std::size_t kFanOut = TCountPyramid::kFanOut;
    std::vector<TCountRange> level((below.size() + kFanOut - 1) / kFanOut);
    // A new level's ranges start empty, low above high, so the first Add() to a block takes over
    // the added range as it is.
    for (std::size_t i = 0; i < below.size(); ++i) level[i / kFanOut].Add(below[i]);
    return level;
}

template <class Item>
void AddEach(TCountRange& range, const std::vector<Item>& items, std::size_t begin,
             std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) range.Add(items[i]);
}

}  // namespace

TCountPyramid::TCountPyramid(std::span<const std::int32_t> counts) : counts_(counts) {
    // So few counts get no level at all; Range() and FirstReaching() then look at the counts
    // themselves.
    if (counts.size() <= kFanOut) return;
    levels_.push_back(FirstLevel(counts));
    while (levels_.back().size() > kFanOut) levels_.push_back(LevelAbove(levels_.back()));
}

TCountRange TCountPyramid::Range(std::size_t begin, std::size_t end) const {
    TCountRange range;
    // The counts, then each level in turn, take what lies outside the whole blocks of the level
    // above; the highest level reached takes the rest.
    const auto blockStart = [](std::size_t at) { return (at + kFanOut - 1) / kFanOut * kFanOut; };
    const auto blockEnd = [](std::size_t at) { return at / kFanOut * kFanOut; };
    std::size_t level = 0;
    // Range(5, 40) of 100 counts: 5 to 15 and 32 to 39 are taken as counts, and blocks 1 up to 2
    // remain. With one level there is none above, so the loop ends and that block is added below.
    for (; level <= levels_.size(); ++level) {
        const std::size_t wholeBegin = blockStart(begin);
        const std::size_t wholeEnd = blockEnd(end);
        if (level == levels_.size() || wholeBegin >= wholeEnd) break;
        const auto take = [&](std::size_t from, std::size_t to) {
            if (level == 0) {
                range.Add(RangeOf(counts_.subspan(from, to - from)));
            } else {
                AddEach(range, levels_[level - 1], from, to);
            }
        };
        take(begin, wholeBegin);
        take(wholeEnd, end);
        begin = wholeBegin / kFanOut;
        end = wholeEnd / kFanOut;
    }
    // Nothing was climbed, so the stretch is still in counts, and levels_[level - 1] would lie
    // before the first level.
    if (level == 0) return RangeOf(counts_.subspan(begin, end - begin));
    AddEach(range, levels_[level - 1], begin, end);
    return range;
}

std::size_t TCountPyramid::FirstReaching(std::int32_t count) const {
    std::size_t block = 0;
    // Blocks passed over have a high below `count`, so the first to reach it holds the answer.
    // Where none does, the scan starts at or past the end and the size is returned.
    if (!levels_.empty()) {
        const std::vector<TCountRange>& blocks = levels_.front();
        while (block < blocks.size() && blocks[block].high < count) ++block;
    }
    for (std::size_t at = block * kFanOut; at < counts_.size(); ++at) {
        if (counts_[at] >= count) return at;
    }
    return counts_.size();
}
