#include "play_game.h"

#include "random_source.h"
#include "walk.h"

// The clone for processors with POPCNT counts a word's won moves in one instruction.
BROSVEL_TARGET_CLONES("popcnt", "default")
TGameResult PlayGame(std::int32_t Stake, std::int32_t Guess, TMoveSink* moveSink) {
    return PlayWalk(RandomSource(), Stake, Guess, TWalkLimits{}, moveSink);
}
