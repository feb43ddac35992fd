#pragma once

#include <array>
#include <cstdint>

// The stakes the game offers, in coins, in the order the player is shown them: the window's stake
// group offers these, and a recorded game can only have begun from one of them.
inline constexpr std::array<std::int32_t, 6> kStakes = {10, 20, 30, 40, 50, 100};
