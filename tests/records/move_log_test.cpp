#include "move_log.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "file_error.h"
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

TEST_F(TMoveLogTest, RecordsEveryMoveOfAShortGame) {
    WriteBytes("Success", std::string(1000, 'x'));  // a longer game's log
    TScriptedBits bits({ThirtySixMoves()}, 0);
    TMoveLog log;
    const TGameResult game = PlayWalk(bits, 10, 1, TWalkLimits{}, &log);
    log.Close();
    ASSERT_EQ(game.Moves, 36);

    std::string expected("\x0B\0\0\0", 4);
    for (int pair = 0; pair < 12; ++pair) expected += std::string("\x0A\0\0\0\x0B\0\0\0", 8);
    for (char coins = 10; coins >= 0; --coins)
        expected += std::string(1, coins) + std::string(3, '\0');
    EXPECT_EQ(ReadBytes("Success"), expected);
}

TEST_F(TMoveLogTest, RecordsTenMillionMovesOfALongerGame) {
    WriteBytes("Success", "an older game's log");
    TScriptedBits bits({~std::uint64_t{0}}, 0xAAAA'AAAA'AAAA'AAAA);
    TMoveLog log;
    PlayWalk(bits, 100, 1, TWalkLimits{MaxLoggedMoves + 1000}, &log);
    log.Close();
    const std::string bytes = ReadBytes("Success");
    ASSERT_EQ(bytes.size(), 4u * MaxLoggedMoves);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x65\0\0\0\x66\0\0\0", 8));              // 101, 102
    EXPECT_EQ(bytes.substr(bytes.size() - 8), std::string("\xA3\0\0\0\xA4\0\0\0", 8));  // 163, 164
}

TEST_F(TMoveLogTest, AFullDiskEndsTheGame) {
    fs::create_symlink("/dev/full", "Success");
    TScriptedBits bits({~std::uint64_t{0}}, 0xAAAA'AAAA'AAAA'AAAA);
    try {
        TMoveLog log;
        PlayWalk(bits, 100, 1, TWalkLimits{}, &log);
        log.Close();
        FAIL() << "the game went on";
    } catch (const TFileError& error) {
        EXPECT_STREQ(error.what(), "Disk full: \"Success\"");
    }
}

struct TRefusedCase {
    const char* name;
    void (*prepare)();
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
        try {
            TMoveLog log;
            ADD_FAILURE() << "the log was opened";
        } catch (const TFileError& error) {
            EXPECT_STREQ(error.what(), "File access denied: \"Success\"");
        }
    }
    EXPECT_EQ(ReadBytes("Success"), "an older game's log");
}

}  // namespace
