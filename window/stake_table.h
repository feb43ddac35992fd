#pragma once

#include <array>
#include <cstdint>

// The stake group's items, in order; an item's index gives the stake.
inline constexpr std::array<const char*, 6> kStakeCaptions = {"10 монет", "20 монет", "30 монет",
                                                              "40 монет", "50 монет", "100 монет"};
inline constexpr std::array<std::int32_t, 6> kStakes = {10, 20, 30, 40, 50, 100};

// The stake for the selected item; none selected, or any other index, stakes 0.
constexpr std::int32_t StakeOf(int itemIndex) {
    return itemIndex >= 0 && itemIndex < static_cast<int>(kStakes.size()) ? kStakes[itemIndex] : 0;
}
