#pragma once

#include <cstdint>

#include "instruction_set.h"
#include "xoshiro_lanes.h"

// Most of a long game is quiet blocks: blocks of eight words in which no move can ruin the
// player, pass the peak or the move limit, so that only their count of ones matters. Lanes that
// can step past them by themselves (quiet_blocks_sse.h) are handed the run of them to take.
struct TQuietRun {
    std::int32_t coins;
    std::int32_t maxCoins;
    std::int32_t moves;
    std::int32_t lastStart;  // the last move a block may start at, before the move limit
};

inline constexpr std::int32_t kBlockMoves = 64 * static_cast<std::int32_t>(xoshiro_lanes::kLanes);

// Steps `lanes` on past the quiet blocks from `run` that they take by themselves, to the next
// block they leave to the caller, which is then in `block`, and returns whether there is one:
// lanes with a loop of their own stop at the run's move limit. Lanes in general take none: they
// step one block, always, and leave it to the caller, which judges it, the move limit too.
template <bool LostOnOnes, class Lanes>
BROSVEL_ALWAYS_INLINE bool StepPastQuietBlocks(Lanes& lanes, TQuietRun& /*run*/,
                                               xoshiro_lanes::TBlock& block) {
    lanes.Step(block);
    return true;
}
