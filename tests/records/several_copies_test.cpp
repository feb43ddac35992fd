// Several copies of the game in one folder, as real processes: none loses another's game, a
// save cut short by a kill leaves a whole total, and exports at once leave one whole log.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <numeric>
#include <random>
#include <thread>
#include <vector>

#include "child_process.h"
#include "copy_holding_the_lock.h"
#include "file_test.h"
#include "game_log.h"
#include "move_log.h"
#include "move_log_as_it_is.h"
#include "random_source.h"
#include "scripted_bits.h"
#include "thirty_six_moves.h"
#include "total.h"
#include "total_file.h"
#include "total_lock.h"
#include "walk.h"

namespace fs = std::filesystem;

namespace {

using TSeveralCopiesTest = TFileTest;

// One game as the window plays it, from the load to the save under the lock; returns what it
// changed the total by.
std::int32_t PlayAndSave(TRandomSource& bits, std::int32_t stake) {
    const TTotalLock lock;
    TotalLost = 0;
    LoadTotal();
    const std::int32_t before = TotalLost;
    const TGameResult game = PlayWalk(bits, stake, 1, TWalkLimits{20'000}, nullptr);
    TotalLost = TotalAfterGame(TotalLost, game);
    SaveTotal();
    return TotalLost - before;
}

TEST_F(TSeveralCopiesTest, TwoCopiesPlayingAtOnceLoseNoGame) {
    constexpr int kGamesEach = 300;
    TotalLost = 0;
    SaveTotal();
    TPipe changes;
    std::vector<pid_t> copies;
    for (const std::uint64_t seed : {1u, 2u}) {
        copies.push_back(StartChild([&] {
            TRandomSource bits(seed);
            for (int i = 0; i < kGamesEach; ++i) changes.Send(RecordBytes({PlayAndSave(bits, 10)}));
        }));
    }
    changes.CloseWriting();
    const std::string reported = changes.ReceiveAll();
    for (const pid_t copy : copies) EXPECT_EQ(WaitForChild(copy), 0);

    const std::vector<std::int32_t> changesReported = DecodeRecords(reported);
    ASSERT_EQ(changesReported.size(), 2u * kGamesEach);
    const std::int64_t sum =
        std::accumulate(changesReported.begin(), changesReported.end(), std::int64_t{0});
    LoadTotal();
    EXPECT_EQ(TotalLost, sum);
}

TEST_F(TSeveralCopiesTest, SavesAtOnceNeverFail) {
    std::vector<pid_t> copies;
    for (int copy = 0; copy < 2; ++copy) {
        copies.push_back(StartChild([] {
            for (std::int32_t i = 0; i < 500; ++i) {
                TotalLost = i;
                SaveTotal();
            }
        }));
    }
    for (const pid_t copy : copies) EXPECT_EQ(WaitForChild(copy), 0);
    EXPECT_EQ(ReadBytes("AllSuccess"), RecordBytes({499}));
}

// Waits until a save's temporary file shows, or a second has passed.
void WaitForATemporaryFile() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (TemporaryFiles().empty() && std::chrono::steady_clock::now() < deadline) {
    }
}

// The names in the current folder.
std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Saves and exports as the game does, under the lock, `rounds` times.
void SaveAndExport(int rounds) {
    for (std::int32_t i = 0; i < rounds; ++i) {
        const TTotalLock lock;
        TotalLost = i;
        SaveTotal();
        ExportGameLog("a", "b", MoveLogAsItIs());
    }
}

// One copy saves and exports without end and is killed, as a logout's kill or a crash would,
// at a moment of chance, while another copy saves and exports too: whatever the moment, the
// total and the game log stay whole, at most the one temporary file of the killed save stays,
// and the next copy to take the lock removes it.
TEST_F(TSeveralCopiesTest, CopiesKilledWhileSavingLeaveWholeFilesAndNoLitter) {
    std::vector<std::int32_t> counts(20'000);
    std::iota(counts.begin(), counts.end(), 1);
    WriteBytes("Success", RecordBytes(counts));
    const std::string wholeGameLog = "a\r\nb\r\n" + PlainRecordLines(counts) + "a\r\nb\r\n";
    std::mt19937 chance(20261222);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const pid_t killed = StartChild([] { SaveAndExport(1'000'000); });
        const pid_t other = StartChild([] { SaveAndExport(20); });
        WaitForATemporaryFile();
        std::this_thread::sleep_for(std::chrono::microseconds(chance() % 3000));
        kill(killed, SIGKILL);
        EXPECT_EQ(WaitForChild(killed), -SIGKILL);
        EXPECT_EQ(WaitForChild(other), 0);

        EXPECT_LE(TemporaryFiles().size(), 1u);
        { const TTotalLock lock; }
        EXPECT_EQ(Names(), (std::vector<std::string>{"AllSuccess", "Kvadrel.txt", "Success"}));
        ASSERT_EQ(fs::file_size("AllSuccess"), 4u);
        EXPECT_EQ(ReadBytes("Kvadrel.txt"), wholeGameLog);
    }
}

// A killed copy's temporary files are removed by the next copy that takes the lock, and nothing
// else is: only the names the game's saves make, only regular files.
TEST_F(TSeveralCopiesTest, TheLockRemovesOnlyWhatKilledSavesLeft) {
    for (const char* name :
         {"AllSuccess.x7Kq2m.new", "Success.ABC123.new", "Kvadrel.txt.zz00zz.new", "AllSuccess.new",
          "AllSuccess.x7Kq2.new", "Notes.x7Kq2m.new", "AllSuccess.x7Kq2m.new.txt",
          "AllSuccess.x7-q2m.new"}) {
        WriteBytes(name, "left");
    }
    fs::create_directory("Kvadrel.txt.dirdir.new");
    WriteBytes("elsewhere", "keep");
    fs::create_symlink("elsewhere", "Success.link00.new");
    { const TTotalLock lock; }
    EXPECT_EQ(Names(), (std::vector<std::string>{
                           "AllSuccess.new", "AllSuccess.x7-q2m.new", "AllSuccess.x7Kq2.new",
                           "AllSuccess.x7Kq2m.new.txt", "Kvadrel.txt.dirdir.new",
                           "Notes.x7Kq2m.new", "Success.link00.new", "elsewhere"}));
    // The fixture looks for what its test's saves left: these were put here on purpose.
    for (const std::string& name : TemporaryFiles()) fs::remove_all(name);
}

// Another copy records a game after this one: this one's export is refused, and the game log
// stays as it was.
TEST_F(TSeveralCopiesTest, AnExportOfAMoveLogAnotherCopyReplacedIsRefused) {
    const auto record = [](std::uint64_t word) {
        TScriptedBits bits({word}, kAllLost);
        TMoveLog log;
        PlayWalk(bits, 10, 1, TWalkLimits{}, &log);
        return log.Close();
    };
    const TFileIdentity ours = record(thirty_six_moves::kWord);
    const pid_t otherCopy = StartChild([&] { record(kAllWon >> 1); });
    ASSERT_EQ(WaitForChild(otherCopy), 0);
    WriteBytes("Kvadrel.txt", "the last game");
    EXPECT_EQ(MessageOf([&] { ExportGameLog("a", "b", ours); }),
              "Ход этой игры в файле заменён игрой другой копии: \"Success\"");
    EXPECT_EQ(ReadBytes("Kvadrel.txt"), "the last game");
}

// Another copy is killed while it records: this copy's move log is gone, never mixed with the
// other's records, and its export says so.
TEST_F(TSeveralCopiesTest, ARecordingKilledMidwayLeavesNoMixedMoveLog) {
    TScriptedBits ourBits({thirty_six_moves::kWord}, kAllLost);
    TMoveLog ourLog;
    PlayWalk(ourBits, 10, 1, TWalkLimits{}, &ourLog);
    const TFileIdentity ours = ourLog.Close();
    const pid_t otherCopy = StartChild([] {
        const TTotalLock lock;
        TScriptedBits bits({kAllWon}, kLostWon);
        TMoveLog log;
        PlayWalk(bits, 100, 1, TWalkLimits{}, &log);
        log.Close();
    });
    WaitForATemporaryFile();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    kill(otherCopy, SIGKILL);
    EXPECT_EQ(WaitForChild(otherCopy), -SIGKILL);
    const TTotalLock lock;
    EXPECT_FALSE(fs::exists("Success"));
    EXPECT_EQ(MessageOf([&] { ExportGameLog("a", "b", ours); }), "File not found: \"Success\"");
}

// Three copies playing back to back, each taking the lock again as soon as it let go: each gets
// its turn long before it would give up.
TEST_F(TSeveralCopiesTest, CopiesPlayingBackToBackEachGetTheirTurn) {
    TotalLost = 0;
    SaveTotal();
    std::vector<pid_t> copies;
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        copies.push_back(StartChild([seed] {
            TRandomSource bits(seed);
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
            while (std::chrono::steady_clock::now() < end) {
                const TTotalLock lock(std::chrono::milliseconds(500));
                LoadTotal();
                TotalLost =
                    TotalAfterGame(TotalLost, PlayWalk(bits, 10, 1, TWalkLimits{20'000}, nullptr));
                SaveTotal();
            }
        }));
    }
    for (const pid_t copy : copies) EXPECT_EQ(WaitForChild(copy), 0);
}

TEST_F(TSeveralCopiesTest, ExportsAtOnceEachLeaveAWholeGameLog) {
    std::vector<std::int32_t> counts(50'000);
    std::iota(counts.begin(), counts.end(), 1);
    const std::string lines = PlainRecordLines(counts);
    WriteBytes("Success", RecordBytes(counts));
    std::vector<pid_t> copies;
    for (const char* caption : {"a", "b"}) {
        copies.push_back(StartChild([caption] {
            for (int i = 0; i < 10; ++i) ExportGameLog(caption, caption, MoveLogAsItIs());
        }));
    }
    for (const pid_t copy : copies) EXPECT_EQ(WaitForChild(copy), 0);
    const std::string bytes = ReadBytes("Kvadrel.txt");
    const auto whole = [&](const std::string& c) {
        return c + "\r\n" + c + "\r\n" + lines + c + "\r\n" + c + "\r\n";
    };
    EXPECT_TRUE(bytes == whole("a") || bytes == whole("b")) << bytes.size() << " bytes";
}

TEST_F(TSeveralCopiesTest, ACopyWaitsForTheLockThenGivesUpWithAMessage) {
    TCopyHoldingTheLock otherCopy;
    EXPECT_EQ(MessageOf([] { TTotalLock lock(std::chrono::milliseconds(100)); }), kTotalLockBusy);
    EXPECT_EQ(otherCopy.Release(), 0);
    EXPECT_EQ(MessageOf([] { TTotalLock lock(std::chrono::seconds(10)); }), "");
}

TEST_F(TSeveralCopiesTest, TheLockIsLetGoWhenACopyIsKilled) {
    TPipe locked;
    const pid_t holder = StartChild([&] {
        const TTotalLock lock;
        locked.Send("!");
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    });
    ASSERT_EQ(locked.Receive(1), "!");
    kill(holder, SIGKILL);
    EXPECT_EQ(WaitForChild(holder), -SIGKILL);
    EXPECT_EQ(MessageOf([] { TTotalLock lock(std::chrono::seconds(10)); }), "");
    EXPECT_TRUE(fs::is_empty("."));  // the lock added no file
}

}  // namespace
