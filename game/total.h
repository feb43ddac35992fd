#pragma once

#include <cstdint>

#include "game_result.h"

// Coins lost over all games so far, negative when the player is ahead.
extern std::int32_t TotalLost;

// The running total after one more game: a lost game costs the stake, a survived one the stake
// less the coins kept. A plain 32-bit sum with no overflow check: it wraps around.
std::int32_t TotalAfterGame(std::int32_t totalLost, const TGameResult& game);
