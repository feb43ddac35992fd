#pragma once

#include <string>

#include "game_log.h"
#include "move_log.h"
#include "random_source.h"
#include "result_texts.h"
#include "walk_variants.h"

// A real game of the longest record, played and recorded in the current folder as the game does
// it: a stake of 100 on 1 that lasts all two billion moves (with this seed, found by trying
// seeds), the first ten million in "Success", then exported with its result texts to
// "Kvadrel.txt".
inline void RecordALongGame() {
    constexpr std::uint64_t kSurvivingSeed = 194;
    TRandomSource bits(kSurvivingSeed);
    TMoveLog log;
    const TGameResult game = PlayWalkWith(BestInstructionSet(), bits, 100, 1, TWalkLimits{}, &log);
    const TFileIdentity recorded = log.Close().file;
    ExportGameLog(OutcomeText(game), PeakText(game, ","), recorded);
}
