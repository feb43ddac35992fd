#pragma once

#include <cstdint>
#include <vector>

#include "game_result.h"

// A short game that tests record and export: a stake of 10 on 1, won, then twelve times lost
// and won, then eleven lost: ruined on move 36, the peak of 11 first held on move 1.
namespace thirty_six_moves {

inline constexpr std::int32_t kStake = 10;
inline constexpr std::int32_t kGuess = 1;
inline constexpr TGameResult kResult{kStake, kGuess, 36, 0, 11, 1};

// Its move bits, a 1 bit a coin won, all in one word.
inline constexpr std::uint64_t kWord = [] {
    std::uint64_t word = 1;
    for (int pair = 0; pair < 12; ++pair) word |= std::uint64_t{1} << (2 * pair + 2);
    return word;
}();

// The count after each move, as the move log records it.
inline std::vector<std::int32_t> Counts() {
    std::vector<std::int32_t> counts = {11};
    // One count at a time: GCC 14 for s390x warns, wrongly, of an overflow in a list inserted.
    for (int pair = 0; pair < 12; ++pair) {
        counts.push_back(10);
        counts.push_back(11);
    }
    for (std::int32_t coins = 10; coins >= 0; --coins) counts.push_back(coins);
    return counts;
}

}  // namespace thirty_six_moves
