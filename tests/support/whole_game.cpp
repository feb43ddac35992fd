/*
 * Plays a scripted game of known outcome through the real lock, total, move log and export code,
 * then compares the three resulting files byte for byte.
 */
#include "whole_game.h"

#include <gtest/gtest.h>

#include "file_test.h"
#include "folder_lock.h"
#include "game_log.h"
#include "move_log.h"
#include "scripted_bits.h"
#include "thirty_six_moves.h"
#include "total.h"
#include "total_file.h"
#include "walk.h"

void PlayRecordAndExport() {
    const TFolderLock lock;
    TotalLost = 0;
    LoadTotal();
    TScriptedBits bits({thirty_six_moves::kWord}, kAllLost);
    TMoveLog log;
    const TGameResult game =
        PlayWalk(bits, thirty_six_moves::kStake, thirty_six_moves::kGuess, TWalkLimits{}, &log);
    // The identity from closing the log tells the export which file this game recorded.
    const TFileIdentity recorded = log.Close().file;
    TotalLost = TotalAfterGame(TotalLost, game);
    SaveTotal();
    ExportGameLog("a", "b", recorded);
}

void ExpectTheGamesFiles() {
    // Ruin adds the whole stake to the total, 0 + 10 = 10, so this holds only where no earlier
    // total was saved.
    EXPECT_EQ(ReadBytes("AllSuccess"), RecordBytes({10}));
    EXPECT_EQ(ReadBytes("Success"), RecordBytes(thirty_six_moves::Counts()));
    EXPECT_EQ(ReadBytes("Kvadrel.txt"),
              "a\r\nb\r\n" + PlainRecordLines(thirty_six_moves::Counts()) + "a\r\nb\r\n");
}
