#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "stakes.h"

// The stake group's items, in order: an item's index gives its row. The stakes are the game's
// (game/stakes.h); the window gives each its caption.
struct TStakeItem {
    std::int32_t coins;
    const char* caption;
};

inline constexpr std::array<const char*, kStakes.size()> kStakeCaptions = {
    "10 монет", "20 монет", "30 монет", "40 монет", "50 монет", "100 монет",
};

// Whether `caption` names `coins` first, as "10 монет" names 10: a stake added to the game without
// its caption, or the captions put out of order, fails the build.
constexpr bool CaptionNames(const char* caption, std::int32_t coins) {
    std::int32_t named = 0;
    for (; *caption >= '0' && *caption <= '9'; ++caption) named = named * 10 + (*caption - '0');
    return named == coins && *caption == ' ';
}

inline constexpr std::array<TStakeItem, kStakes.size()> kStakeItems = [] {
    std::array<TStakeItem, kStakes.size()> items{};
    for (std::size_t i = 0; i < items.size(); ++i) items[i] = {kStakes[i], kStakeCaptions[i]};
    return items;
}();
static_assert([] {
    for (const TStakeItem& item : kStakeItems) {
        if (!CaptionNames(item.caption, item.coins)) return false;
    }
    return true;
}());

// The stake for the selected item; none selected, or any other index, stakes 0.
constexpr std::int32_t StakeOf(int itemIndex) {
    return itemIndex >= 0 && itemIndex < static_cast<int>(kStakeItems.size())
               ? kStakeItems[itemIndex].coins
               : 0;
}
