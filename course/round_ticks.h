#pragma once

#include <cstdint>
#include <vector>

// Round numbers to mark an axis from `low` to `high` with, at most `most` of them (at least 2),
// all within: the multiples of 1, 2 or 5 times a power of ten, the smallest such step that
// gives no more. Whole numbers only, as coins and moves are.
std::vector<std::int64_t> RoundTicks(std::int64_t low, std::int64_t high, int most);

// The step of RoundTicks(): the least round step of which any stretch of `length` holds at most
// `most` multiples.
std::int64_t RoundStep(std::int64_t length, int most);
