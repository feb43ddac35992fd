#include "round_ticks.h"

#include <algorithm>

std::int64_t RoundStep(std::int64_t length, int most) {
    most = std::max(most, 2);
    for (std::int64_t power = 1;; power *= 10) {
        for (const std::int64_t factor : {1, 2, 5}) {
            // A stretch of `length` holds at most length / step + 1 multiples of the step.
            if (length / (factor * power) < most) return factor * power;
        }
    }
}

std::vector<std::int64_t> RoundTicks(std::int64_t low, std::int64_t high, int most) {
    std::vector<std::int64_t> ticks;
    if (high < low) return ticks;
    const std::int64_t step = RoundStep(high - low, most);
    // The first multiple of the step at or above low, for a low below zero too.
    std::int64_t tick = low >= 0 ? (low + step - 1) / step * step : low / step * step;
    for (; tick <= high; tick += step) ticks.push_back(tick);
    return ticks;
}
