#pragma once

#include <cstdint>

#include "game_result.h"

// How far a walk goes: it stops after `moves` moves, and hands the counts after the first
// `loggedMoves` of them to the sink. A game goes the whole way; tests and benchmarks stop
// sooner.
struct TWalkLimits {
    std::int32_t moves = MaxMoves;
    std::int32_t loggedMoves = MaxLoggedMoves;
};
