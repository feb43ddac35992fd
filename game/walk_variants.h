#pragma once

#include <cstdint>

#include "game_result.h"
#include "instruction_set.h"
#include "move_sink.h"
#include "random_source.h"
#include "walk.h"

// The walk on the program's random source, built for `set` (which the processor must run).
TGameResult PlayWalkWith(TInstructionSet set, TRandomSource& bits, std::int32_t stake,
                         std::int32_t guess, TWalkLimits limits, TMoveSink* sink);

// The 1 bits of the next `blocks` blocks of `bits` (at most a full game's), made and counted as
// the walk makes and counts them where it skips: what the walk's speed cannot go beyond.
std::int64_t CountOnesWith(TInstructionSet set, TRandomSource& bits, std::int32_t blocks);
