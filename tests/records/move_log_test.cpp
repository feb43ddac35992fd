#include "move_log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "another_user.h"
#include "file_test.h"
#include "print_game_result.h"
#include "scripted_bits.h"
#include "thirty_six_moves.h"
#include "walk.h"

#ifndef _WIN32
#include <unistd.h>

#include "child_process.h"
#endif

namespace fs = std::filesystem;

namespace {

using TMoveLogTest = TFileTest;

TEST_F(TMoveLogTest, RecordsEveryMoveOfAShortGame) {
    WriteBytes("Success", std::string(1000, 'x'));  // a longer game's log
    TScriptedBits bits({thirty_six_moves::kWord}, kAllLost);
    TMoveLog log;
    const TGameResult game =
        PlayWalk(bits, thirty_six_moves::kStake, thirty_six_moves::kGuess, TWalkLimits{}, &log);
    log.Close();
    ASSERT_EQ(game, thirty_six_moves::kResult);
    EXPECT_EQ(DecodeRecords(ReadBytes("Success")), thirty_six_moves::Counts());
}

TEST_F(TMoveLogTest, RecordsTenMillionMovesOfALongerGame) {
    WriteBytes("Success", "an older game's log");
    TScriptedBits bits({kAllWon}, kLostWon);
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

// A copy of the folder made with hard links (cp -al, a backup tool's snapshot) keeps the log it
// had: a recording takes a new file, never the old one the other name shares.
TEST_F(TMoveLogTest, TheOldLogsOtherNamesKeepIt) {
    const auto record = [](std::uint64_t word) {
        TScriptedBits bits({word}, kAllLost);
        TMoveLog log;
        PlayWalk(bits, 10, 1, TWalkLimits{}, &log);
        log.Close();
        return ReadBytes("Success");
    };
    const std::string first = record(thirty_six_moves::kWord);
    fs::create_directory("snapshot");
    fs::create_hard_link("Success", "snapshot/Success");
    const std::string second = record(kAllWon >> 1);
    ASSERT_NE(first, second);
    EXPECT_EQ(ReadBytes("snapshot/Success"), first);
    EXPECT_EQ(ReadBytes("Success"), second);
}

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
        StartRow();
        c.prepare();
        EXPECT_EQ(MessageOf([] { TMoveLog log; }), "File access denied: \"Success\"");
        if (fs::is_regular_file("Success")) {
            EXPECT_EQ(ReadBytes("Success"), "an older game's log");
        }
    }
}

struct TRecordingCase {
    const char* what;
    std::function<void()> make;
    bool recording;  // whether a game is being recorded there
    bool byAnotherUser = false;
};

#ifndef _WIN32
// Files of the names a save of the log writes under, made by another user in the folder, which all
// may write and which has the sticky bit, as /tmp has: to keep the game from saving, or to make it
// look as if it were recording.
void SquatTheTemporaryNames() {
    fs::permissions(".", fs::perms::all | fs::perms::sticky_bit);
    std::vector<std::string> command = {"touch", "Success.0123456789abcdef.new"};
    for (const std::string& name : TemporaryNames({"Success"}, 1, 8)) command.push_back(name);
    ASSERT_TRUE(RunAsUser(kThirdUser, command)) << "the other user could not make the files";
}
#endif

// While a game is recorded, the log's name holds nothing, and the log is written under one of the
// save's temporary names beside the file the name leads to. The course picture asks this.
TEST_F(TMoveLogTest, AGameBeingRecordedIsToldByTheSavesTemporaryFile) {
    const TRecordingCase cases[] = {
        {"nothing", [] {}, false},
        {"the first temporary name", [] { WriteBytes("Success.1.new", "1"); }, true},
        {"the last fixed one", [] { WriteBytes("Success.8.new", "1"); }, true},
        {"one no one foresaw", [] { WriteBytes("Success.0123456789abcdef.new", "1"); }, true},
        {"the log in place beside one",
         [] {
             WriteBytes("Success", RecordBytes({11}));
             WriteBytes("Success.1.new", "1");
         },
         false},
        {"names no save writes under",
         [] {
             WriteBytes("Success.9.new", "1");
             WriteBytes("Success.0123.new", "1");
             WriteBytes("Success.0123456789abcdeX.new", "1");
         },
         false},
        {"a folder of a temporary name", [] { fs::create_directory("Success.1.new"); }, false},
#ifndef _WIN32
        // Links: Windows lets few players make them, and wine makes none (docs/files.md).
        {"the player's link to a log recorded elsewhere",
         [] {
             fs::create_directory("logs");
             fs::create_directory_symlink("logs", "linked");
             fs::create_symlink("linked/Success", "Success");
             WriteBytes("logs/Success.2.new", "1");
         },
         true},
        {"another user's files of every name, in a shared folder", SquatTheTemporaryNames, false,
         true},
#endif
    };
    for (const TRecordingCase& c : cases) {
        SCOPED_TRACE(c.what);
#ifndef _WIN32
        if (c.byAnotherUser && geteuid() != 0) {
            std::printf("Not made here, which needs root: %s\n", c.what);
            continue;
        }
#endif
        StartRow();
        c.make();
        EXPECT_EQ(MoveLogBeingRecorded("."), c.recording);
        EXPECT_EQ(MoveLogBeingRecorded(folder_), c.recording) << "as a whole path";
        for (const std::string& name : TemporaryFiles()) fs::remove_all(name);
    }
}

using TMoveLogFullDiskTest = TFullDiskTest;

// A game the disk has no room for leaves no log at all: nothing of its own, nothing of the last
// game's after it.
TEST_F(TMoveLogFullDiskTest, AGameCutShortLeavesNoLog) {
    WriteBytes("Success", RecordBytes(thirty_six_moves::Counts()));
    FillDisk();
    TScriptedBits bits({}, kLostWon);
    const std::string message = MessageOf([&] {
        TMoveLog log;
        PlayWalk(bits, 100, 1, TWalkLimits{}, &log);
        log.Close();
    });
    EXPECT_EQ(message, "Disk full: \"Success\"");
    EXPECT_FALSE(fs::exists("Success"));
}

}  // namespace
