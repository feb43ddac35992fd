// Several copies of the game in one folder, as real processes: none loses another's game, a
// save cut short by a kill leaves a whole total, and exports at once leave one whole log.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <numeric>
#include <thread>
#include <vector>

#include "child_process.h"
#include "copy_holding_the_lock.h"
#include "file_test.h"
#include "game_log.h"
#include "move_log_as_it_is.h"
#include "random_source.h"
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

// One copy saves without end and is killed while its temporary file is there, as often as the
// timing allows, while another saves too: whatever the moment, the total stays whole.
TEST_F(TSeveralCopiesTest, ACopyKilledWhileSavingLeavesAWholeTotal) {
    TotalLost = 0;
    SaveTotal();
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const pid_t killed = StartChild([] {
            for (std::int32_t i = 1;; ++i) {
                TotalLost = i;
                SaveTotal();
            }
        });
        const pid_t other = StartChild([] {
            for (std::int32_t i = 0; i < 50; ++i) {
                TotalLost = -i;
                SaveTotal();
            }
        });
        WaitForATemporaryFile();
        kill(killed, SIGKILL);
        EXPECT_EQ(WaitForChild(killed), -SIGKILL);
        EXPECT_EQ(WaitForChild(other), 0);

        ASSERT_EQ(fs::file_size("AllSuccess"), 4u);
        EXPECT_EQ(MessageOf(LoadTotal), "");
        // What a killed save leaves behind keeps no later save from working.
        TotalLost = 5;
        EXPECT_EQ(MessageOf(SaveTotal), "");
        EXPECT_EQ(ReadBytes("AllSuccess"), RecordBytes({5}));
        for (const std::string& leftover : TemporaryFiles()) fs::remove(leftover);
    }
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
