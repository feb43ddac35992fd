// Several copies of the game in one folder, as real processes: none loses another's game, a
// save cut short by a kill leaves a whole total, exports at once leave one whole log, and the
// copies take turns at the lock. No bound here is one a loaded machine could reach: the copies'
// order is counted, and only a hang waits minutes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "another_copy.h"
#include "copy_holding_the_lock.h"
#include "file_test.h"
#include "folder_lock.h"
#include "game_log.h"
#include "move_log.h"
#include "move_log_as_it_is.h"
#include "random_source.h"
#include "scripted_bits.h"
#include "thirty_six_moves.h"
#include "total.h"
#include "total_file.h"
#include "walk.h"

namespace fs = std::filesystem;

namespace {

using TSeveralCopiesTest = TFileTest;

// Longer than any copy takes for its turn on the slowest machine; only a hang reaches it.
constexpr std::chrono::minutes kLongerThanAnyTurn{2};

// A copy's whole-number argument.
std::int64_t Number(std::string_view argument) { return std::stoll(std::string(argument)); }

// One game as the window plays it, from the load to the save under the lock; returns what it
// changed the total by.
std::int32_t PlayAndSave(TRandomSource& bits, std::chrono::milliseconds wait = kFolderLockWait) {
    const TFolderLock lock(wait);
    TotalLost = 0;
    LoadTotal();
    const std::int32_t before = TotalLost;
    const TGameResult game = PlayWalk(bits, 10, 1, TWalkLimits{20'000}, nullptr);
    TotalLost = TotalAfterGame(TotalLost, game);
    SaveTotal();
    return TotalLost - before;
}

// Plays 300 games back to back with the seed given, and tells what they changed the total by.
constexpr int kGamesEach = 300;
const TRoleOfACopy kPlayGames("play-games", [](std::string_view seed) {
    TRandomSource bits(static_cast<std::uint64_t>(Number(seed)));
    std::int64_t change = 0;
    for (int i = 0; i < kGamesEach; ++i) change += PlayAndSave(bits, kLongerThanAnyTurn);
    TellTheTest(std::to_string(change));
});

// Two copies play at once: the total is the sum of all their games, and each copy had every
// turn it asked for, however long the other kept it waiting.
TEST_F(TSeveralCopiesTest, TwoCopiesPlayingAtOnceLoseNoGame) {
    TotalLost = 0;
    SaveTotal();
    TAnotherCopy first("play-games", "1");
    TAnotherCopy second("play-games", "2");
    const std::int64_t sum = Number(first.ReadAll()) + Number(second.ReadAll());
    EXPECT_EQ(first.Wait(), 0);
    EXPECT_EQ(second.Wait(), 0);
    LoadTotal();
    EXPECT_EQ(TotalLost, sum);
}

const TRoleOfACopy kSaveTotals("save-totals", [](std::string_view) {
    for (std::int32_t i = 0; i < 500; ++i) {
        TotalLost = i;
        SaveTotal();
    }
});

TEST_F(TSeveralCopiesTest, SavesAtOnceNeverFail) {
    TAnotherCopy first("save-totals");
    TAnotherCopy second("save-totals");
    EXPECT_EQ(first.Wait(), 0);
    EXPECT_EQ(second.Wait(), 0);
    EXPECT_EQ(ReadBytes("AllSuccess"), RecordBytes({499}));
}

// Waits until a save's temporary file shows.
void WaitForATemporaryFile() {
    const auto deadline = std::chrono::steady_clock::now() + kLongerThanAnyTurn;
    while (TemporaryFiles().empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
}

// The names in the current folder; with `onlyTheGames`, only those the game makes: its files
// and their temporary files. (A kill in the middle of Windows' own replacing of a file may
// leave that call's temporary file, which is no file of the game's: wine's is "rfe….tmp".)
std::vector<std::string> Names(bool onlyTheGames = false) {
    std::vector<std::string> names;
    for (const std::string& name : NamesIn()) {
        const bool games = name.starts_with("AllSuccess") || name.starts_with("Success") ||
                           name.starts_with("Kvadrel.txt");
        if (games || !onlyTheGames) names.push_back(name);
    }
    return names;
}

// Saves and exports as the game does, under the lock, as many times as it is told.
const TRoleOfACopy kSaveAndExport("save-and-export", [](std::string_view rounds) {
    for (std::int64_t i = 0; i < Number(rounds); ++i) {
        const TFolderLock lock(kLongerThanAnyTurn);
        TotalLost = static_cast<std::int32_t>(i);
        SaveTotal();
        ExportGameLog("a", "b", MoveLogAsItIs());
    }
});

// One copy saves and exports without end and is killed, as a logout's kill or a crash would,
// at a moment of chance, while another copy saves and exports too: whatever the moment, the
// total and the game log stay whole, at most the one temporary file of the killed save stays,
// and the next save of that file removes it.
TEST_F(TSeveralCopiesTest, CopiesKilledWhileSavingLeaveWholeFilesAndNoLitter) {
    std::vector<std::int32_t> counts(20'000);
    std::iota(counts.begin(), counts.end(), 1);
    WriteBytes("Success", RecordBytes(counts));
    const std::string wholeGameLog = "a\r\nb\r\n" + PlainRecordLines(counts) + "a\r\nb\r\n";
    std::mt19937 chance(20261222);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        TAnotherCopy killed("save-and-export", "1000000");
        TAnotherCopy other("save-and-export", "20");
        WaitForATemporaryFile();
        std::this_thread::sleep_for(std::chrono::microseconds(chance() % 3000));
        killed.Kill();
        EXPECT_EQ(killed.Wait(), TAnotherCopy::kKilled);
        EXPECT_EQ(other.Wait(), 0);

        EXPECT_LE(TemporaryFiles().size(), 1u);
        ASSERT_EQ(fs::file_size("AllSuccess"), 4u);
        EXPECT_EQ(ReadBytes("Kvadrel.txt"), wholeGameLog);
        {
            const TFolderLock lock;
            SaveTotal();
            ExportGameLog("a", "b", MoveLogAsItIs());
        }
        EXPECT_EQ(Names(true), (std::vector<std::string>{"AllSuccess", "Kvadrel.txt", "Success"}));
    }
}

// What killed saves of a file left is removed by the next save of that file, and nothing else
// is: only the names the game's saves use (the fixed ones, and those of sixteen hexadecimal
// digits that it takes where the fixed ones are taken), only regular files.
TEST_F(TSeveralCopiesTest, ASaveRemovesOnlyWhatKilledSavesOfItsFileLeft) {
    for (const char* name :
         {"AllSuccess.1.new", "AllSuccess.0123456789abcdef.new", "Success.8.new",
          "Kvadrel.txt.3.new", "AllSuccess.new", "AllSuccess.0.new", "AllSuccess.9.new",
          "Notes.1.new", "AllSuccess.1.new.txt", "AllSuccess.x7Kq2m.new",
          "AllSuccess.0123456789abcdeg.new", "AllSuccess.0123456789abcde.new"}) {
        WriteBytes(name, "left");
    }
    fs::create_directory("Kvadrel.txt.2.new");
    SaveTotal();
    TScriptedBits bits({kAllLost}, kAllLost);
    TMoveLog log;
    PlayWalk(bits, 10, 1, TWalkLimits{}, &log);
    ExportGameLog("a", "b", log.Close().file);
    EXPECT_EQ(Names(), (std::vector<std::string>{
                           "AllSuccess", "AllSuccess.0.new", "AllSuccess.0123456789abcde.new",
                           "AllSuccess.0123456789abcdeg.new", "AllSuccess.1.new.txt",
                           "AllSuccess.9.new", "AllSuccess.new", "AllSuccess.x7Kq2m.new",
                           "Kvadrel.txt", "Kvadrel.txt.2.new", "Notes.1.new", "Success"}));
    // The fixture looks for what its test's saves left: these were put here on purpose.
    for (const std::string& name : TemporaryFiles()) fs::remove_all(name);
}

TFileIdentity Record(std::uint64_t word) {
    TScriptedBits bits({word}, kAllLost);
    TMoveLog log;
    PlayWalk(bits, 10, 1, TWalkLimits{}, &log);
    return log.Close().file;
}

const TRoleOfACopy kRecordAGame("record-a-game", [](std::string_view) { Record(kAllWon >> 1); });

// Another copy records a game after this one: this one's export is refused, and the game log
// stays as it was.
TEST_F(TSeveralCopiesTest, AnExportOfAMoveLogAnotherCopyReplacedIsRefused) {
    const TFileIdentity ours = Record(thirty_six_moves::kWord);
    EXPECT_EQ(TAnotherCopy("record-a-game").Wait(), 0);
    WriteBytes("Kvadrel.txt", "the last game");
    EXPECT_EQ(MessageOf([&] { ExportGameLog("a", "b", ours); }),
              "Ход этой игры в файле заменён игрой другой копии: \"Success\"");
    EXPECT_EQ(ReadBytes("Kvadrel.txt"), "the last game");
}

// Records a game that only a kill ends: every move won, to the last of two thousand million.
const TRoleOfACopy kRecordALongGame("record-a-long-game", [](std::string_view) {
    const TFolderLock lock;
    TScriptedBits bits({kAllWon}, kLostWon);
    TMoveLog log;
    PlayWalk(bits, 100, 1, TWalkLimits{}, &log);
    log.Close();
});

// Another copy is killed while it records: this copy's move log is gone, never mixed with the
// other's records, and its export says so. The next recording removes what the killed one left.
TEST_F(TSeveralCopiesTest, ARecordingKilledMidwayLeavesNoMixedMoveLog) {
    const TFileIdentity ours = Record(thirty_six_moves::kWord);
    TAnotherCopy other("record-a-long-game");
    WaitForATemporaryFile();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    other.Kill();
    EXPECT_EQ(other.Wait(), TAnotherCopy::kKilled);
    const TFolderLock lock;
    EXPECT_FALSE(fs::exists("Success"));
    EXPECT_EQ(MessageOf([&] { ExportGameLog("a", "b", ours); }), "File not found: \"Success\"");
    Record(kAllLost);
    EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
}

// Each copy that has its turn at the lock writes who it is in this file.
void WriteTurn(const std::string& who) { WriteBytes("turns", ReadBytes("turns") + who); }

// Takes the lock, first telling the test once that it waits for it.
const TRoleOfACopy kWaitForATurn("wait-for-a-turn", [](std::string_view) {
    bool told = false;
    const TFolderLock lock(kLongerThanAnyTurn, [&] {
        if (!told) TellTheTest("!");
        told = true;
    });
    WriteTurn("the waiting copy, ");
});

// A copy that lets go and plays again at once lets the one that waits have its turn first,
// however soon it comes back and however slowly the other wakes.
TEST_F(TSeveralCopiesTest, TheCopyThatLetGoLetsTheWaitingOneGoFirst) {
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        fs::remove("turns");
        std::optional<TFolderLock> ours(std::in_place);
        TAnotherCopy waiting("wait-for-a-turn");
        ASSERT_EQ(waiting.Read(1), "!");
        ours.reset();
        ours.emplace(kLongerThanAnyTurn);
        WriteTurn("this copy");
        ours.reset();
        EXPECT_EQ(waiting.Wait(), 0);
        EXPECT_EQ(ReadBytes("turns"), "the waiting copy, this copy");
    }
}

// Exports the move log ten times, with the caption given.
const TRoleOfACopy kExport("export", [](std::string_view caption) {
    for (int i = 0; i < 10; ++i) ExportGameLog(caption, caption, MoveLogAsItIs());
});

TEST_F(TSeveralCopiesTest, ExportsAtOnceEachLeaveAWholeGameLog) {
    std::vector<std::int32_t> counts(50'000);
    std::iota(counts.begin(), counts.end(), 1);
    const std::string lines = PlainRecordLines(counts);
    WriteBytes("Success", RecordBytes(counts));
    {
        TAnotherCopy first("export", "a");
        TAnotherCopy second("export", "b");
        EXPECT_EQ(first.Wait(), 0);
        EXPECT_EQ(second.Wait(), 0);
    }
    const std::string bytes = ReadBytes("Kvadrel.txt");
    const auto whole = [&](const std::string& c) {
        return c + "\r\n" + c + "\r\n" + lines + c + "\r\n" + c + "\r\n";
    };
    EXPECT_TRUE(bytes == whole("a") || bytes == whole("b")) << bytes.size() << " bytes";
}

TEST_F(TSeveralCopiesTest, ACopyWaitsForTheLockThenGivesUpWithAMessage) {
    TCopyHoldingTheLock otherCopy;
    EXPECT_EQ(MessageOf([] { TFolderLock lock(std::chrono::milliseconds(100)); }), kFolderLockBusy);
    EXPECT_EQ(otherCopy.Release(), 0);
    EXPECT_EQ(MessageOf([] { TFolderLock lock(kLongerThanAnyTurn); }), "");
}

TEST_F(TSeveralCopiesTest, TheLockIsLetGoWhenACopyIsKilled) {
    TCopyHoldingTheLock holder;
    EXPECT_EQ(holder.Kill(), TAnotherCopy::kKilled);
    EXPECT_EQ(MessageOf([] { TFolderLock lock(kLongerThanAnyTurn); }), "");
    EXPECT_TRUE(fs::is_empty("."));  // the lock added no file
}

}  // namespace
