#include "move_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "file_test.h"
#include "scripted_bits.h"
#include "walk.h"

namespace fs = std::filesystem;

namespace {

using TMoveLogTest = TFileTest;

// Stake 10 on 1: won, then twelve times lost and won, then eleven lost: 36 moves.
std::uint64_t ThirtySixMoves() {
    std::uint64_t word = 1;
    for (int pair = 0; pair < 12; ++pair) word |= std::uint64_t{1} << (2 * pair + 2);
    return word;
}

constexpr std::uint64_t kLostWon = 0xAAAA'AAAA'AAAA'AAAA;  // 99, 100, 99, ... from a stake of 100

TEST_F(TMoveLogTest, RecordsEveryMoveOfAShortGame) {
    WriteBytes("Success", std::string(1000, 'x'));  // a longer game's log
    TScriptedBits bits({ThirtySixMoves()}, 0);
    TMoveLog log;
    const TGameResult game = PlayWalk(bits, 10, 1, TWalkLimits{}, &log);
    log.Close();
    ASSERT_EQ(game.Moves, 36);

    std::string expected = RecordBytes({11});
    for (int pair = 0; pair < 12; ++pair) expected += RecordBytes({10, 11});
    for (int coins = 10; coins >= 0; --coins) expected += RecordBytes({coins});
    EXPECT_EQ(ReadBytes("Success"), expected);
}

TEST_F(TMoveLogTest, RecordsTenMillionMovesOfALongerGame) {
    WriteBytes("Success", "an older game's log");
    TScriptedBits bits({~std::uint64_t{0}}, kLostWon);
    TMoveLog log;
    PlayWalk(bits, 100, 1, TWalkLimits{MaxLoggedMoves + 1000}, &log);
    log.Close();
    const std::string bytes = ReadBytes("Success");
    ASSERT_EQ(bytes.size(), 4u * MaxLoggedMoves);
    EXPECT_EQ(bytes.substr(0, 8), RecordBytes({101, 102}));
    EXPECT_EQ(bytes.substr(bytes.size() - 8), RecordBytes({163, 164}));
}

struct TRefusedCase {
    const char* name;
    std::function<void()> prepare;
};

TEST_F(TMoveLogTest, RefusesWhatIsNoWritableFile) {
    const TRefusedCase cases[] = {
        {"a directory in its place", [] { fs::create_directory("Success"); }},
        {"a read-only log",
         [] {
             WriteBytes("Success", "an older game's log");
             fs::permissions("Success", fs::perms::owner_read);
         }},
    };
    for (const TRefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all("Success");
        c.prepare();
        EXPECT_EQ(MessageOf([] { TMoveLog log; }), "File access denied: \"Success\"");
    }
    EXPECT_EQ(ReadBytes("Success"), "an older game's log");
}

using TMoveLogFullDiskTest = TFullDiskTest;

// The older log takes no space (a sparse file), so writing over it fills the disk at once: what
// stays must be the records of this game that reached the disk, and nothing of the older one.
TEST_F(TMoveLogFullDiskTest, AGameCutShortLeavesOnlyItsOwnRecords) {
    WriteBytes("Success", "");
    fs::resize_file("Success", 1 << 20);
    FillDisk();
    TScriptedBits bits({}, kLostWon);
    const std::string message = MessageOf([&] {
        TMoveLog log;
        PlayWalk(bits, 100, 1, TWalkLimits{}, &log);
        log.Close();
    });
    EXPECT_EQ(message, "Disk full: \"Success\"");
    const std::string bytes = ReadBytes("Success");
    EXPECT_LT(bytes.size(), 1u << 20);
    ASSERT_EQ(bytes.size() % 4, 0u);
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        ASSERT_EQ(bytes.substr(i, 4), RecordBytes({i % 8 == 0 ? 99 : 100})) << "record " << i / 4;
    }
}

}  // namespace
