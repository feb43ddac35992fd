#pragma once

#include <ostream>

#include "game_result.h"

// Lets GoogleTest show a game's fields when a comparison fails.
inline void PrintTo(const TGameResult& g, std::ostream* os) {
    *os << "{Stake " << g.Stake << ", Guess " << g.Guess << ", Moves " << g.Moves << ", Coins "
        << g.Coins << ", MaxCoins " << g.MaxCoins << ", MaxMove " << g.MaxMove << "}";
}
