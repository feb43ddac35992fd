/*
 * Runs the walk's best build on the shared random source under default limits.
 */
#include "play_game.h"

#include "random_source.h"
#include "walk_variants.h"

TGameResult PlayGame(std::int32_t Stake, std::int32_t Guess, TMoveSink* moveSink) {
    return PlayWalkWith(BestInstructionSet(), RandomSource(), Stake, Guess, TWalkLimits{},
                        moveSink);
}
