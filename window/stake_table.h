#pragma once

#include <array>
#include <cstdint>

// The stake group's items, in order: an item's index gives its row.
struct TStakeItem {
    std::int32_t coins;
    const char* caption;
};

inline constexpr std::array<TStakeItem, 6> kStakeItems = {{
    {10, "10 монет"},
    {20, "20 монет"},
    {30, "30 монет"},
    {40, "40 монет"},
    {50, "50 монет"},
    {100, "100 монет"},
}};

// The stake for the selected item; none selected, or any other index, stakes 0.
constexpr std::int32_t StakeOf(int itemIndex) {
    return itemIndex >= 0 && itemIndex < static_cast<int>(kStakeItems.size())
               ? kStakeItems[itemIndex].coins
               : 0;
}
