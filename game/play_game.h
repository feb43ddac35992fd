#pragma once

#include "game_result.h"
#include "move_sink.h"

// Plays one whole game on the program-wide random source. With a move sink (logging on), the
// count after each of the first MaxLoggedMoves moves goes to it; whatever the sink throws ends
// the game and passes to the caller.
TGameResult PlayGame(std::int32_t Stake, std::int32_t Guess, TMoveSink* moveSink);
