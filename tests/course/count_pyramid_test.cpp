/*
 * Checks a count pyramid's answers against plain scans of the same counts. One shared set of
 * series, mixing seeded random walks, monotonic runs and lone spikes, feeds both tests: the first
 * compares the range over many stretches, the second the index where a count is first reached. The
 * fixed seeds give the same walks on each run, so a failure can be repeated.
 */
#include "count_pyramid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::int32_t> RandomWalk(std::size_t size, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::int32_t> counts;
    std::int32_t count = 1000;
    // The step is added before the push, so the first count is 999 or 1001, never 1000.
    for (std::size_t i = 0; i < size; ++i) counts.push_back(count += random() % 2 ? 1 : -1);
    return counts;
}

// Where a block of the pyramid's begins or ends, a lone highest or lowest count is what a wrong
// edge loses: random walks seldom put their peak there.
std::vector<std::int32_t> SpikeAt(std::size_t size, std::size_t at, std::int32_t height) {
    std::vector<std::int32_t> counts(size, 50);
    counts[at] = height;
    return counts;
}

struct TSeries {
    std::string what;
    std::vector<std::int32_t> counts;
};

std::vector<TSeries> Series() {
    std::vector<TSeries> series = {
        {"one count", {7}},
        {"a block less one", RandomWalk(15, 1)},
        {"one block", RandomWalk(16, 2)},
        {"a block and one", RandomWalk(17, 3)},
        {"two levels and one", RandomWalk(257, 4)},
        {"three levels, ragged", RandomWalk(4096 * 3 + 5, 5)},
        {"a long walk", RandomWalk(200'003, 6)},
    };
    std::vector<std::int32_t> up(5000);
    for (std::size_t i = 0; i < up.size(); ++i) up[i] = static_cast<std::int32_t>(i);
    series.push_back({"rising", up});
    // The rising series holds its own copy, so reversing here leaves it as it was.
    std::reverse(up.begin(), up.end());
    series.push_back({"falling", up});
    // These sit on both sides of multiples of 16, 256 and 4096, plus 4111, the last of the 16 from
    // 4096, and the very last count.
    for (const std::size_t at : {0, 15, 16, 255, 256, 4095, 4096, 4111, 9999}) {
        series.push_back({"a peak at " + std::to_string(at), SpikeAt(10'000, at, 90)});
        series.push_back({"a dip at " + std::to_string(at), SpikeAt(10'000, at, 10)});
    }
    return series;
}

// Every stretch of each width the picture's columns may take, from every few places, against
// the counts taken one by one.
TEST(TCountPyramidTest, EveryStretchHasTheRangeOfItsCounts) {
    for (const TSeries& series : Series()) {
        SCOPED_TRACE(series.what);
        const std::span<const std::int32_t> counts(series.counts);
        const TCountPyramid pyramid(counts);
        for (const std::size_t width :
             {1, 2, 3, 15, 16, 17, 31, 255, 256, 257, 1000, 4097, 65536, 199'999}) {
            if (width > counts.size()) continue;
            // Long series are sampled: 200,003 counts give a step of 285, while those under 1,400
            // are tried at every begin.
            const std::size_t step = std::max<std::size_t>(1, counts.size() / 700);
            for (std::size_t begin = 0; begin + width <= counts.size(); begin += step) {
                ASSERT_EQ(pyramid.Range(begin, begin + width),
                          RangeOf(counts.subspan(begin, width)))
                    << "counts " << begin << " to " << begin + width;
            }
        }
        // The stepped stretches can miss the tail: width 199,999 fits only at begin 0, leaving the
        // last four counts out.
        EXPECT_EQ(pyramid.Range(0, counts.size()), RangeOf(counts));
    }
}

TEST(TCountPyramidTest, ThePeakIsWhereTheCountsFirstReachIt) {
    for (const TSeries& series : Series()) {
        SCOPED_TRACE(series.what);
        const TCountPyramid pyramid(series.counts);
        const std::int32_t peak = RangeOf(series.counts).high;
        // Nothing reaches peak + 1, so the search ends at the end and the expected index is the
        // number of counts.
        for (const std::int32_t count : {peak, peak - 1, peak + 1}) {
            const auto expected = static_cast<std::size_t>(
                std::find_if(series.counts.begin(), series.counts.end(),
                             [&](std::int32_t at) { return at >= count; }) -
                series.counts.begin());
            EXPECT_EQ(pyramid.FirstReaching(count), expected) << "reaching " << count;
        }
    }
}

}  // namespace
