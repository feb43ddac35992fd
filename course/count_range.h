#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

// The lowest and highest of some coin counts; an empty range has low above high.
struct TCountRange {
    std::int32_t low = std::numeric_limits<std::int32_t>::max();
    std::int32_t high = std::numeric_limits<std::int32_t>::min();

    bool Empty() const { return low > high; }
    void Add(std::int32_t count) {
        low = std::min(low, count);
        high = std::max(high, count);
    }
    void Add(const TCountRange& other) {
        low = std::min(low, other.low);
        high = std::max(high, other.high);
    }
    friend bool operator==(const TCountRange&, const TCountRange&) = default;
};

// The rule the course picture draws by, count by count: the range of `counts`.
inline TCountRange RangeOf(std::span<const std::int32_t> counts) {
    TCountRange range;
    for (const std::int32_t count : counts) range.Add(count);
    return range;
}
