#include "game_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "another_user.h"
#include "file_error.h"
#include "file_replacement.h"
#include "file_test.h"
#include "move_log_as_it_is.h"
#include "result_texts.h"
#include "thirty_six_moves.h"

namespace fs = std::filesystem;

namespace {

using TGameLogTest = TFileTest;

std::string ExportMessage(std::string_view outcome, std::string_view peak) {
    return MessageOf([&] { ExportGameLog(outcome, peak, MoveLogAsItIs()); });
}

// The game of 36 moves with a stake of 10 that the move log test records.
TEST_F(TGameLogTest, ExportsAGameOfThirtySixMoves) {
    const std::string log = RecordBytes(thirty_six_moves::Counts());
    WriteBytes("Success", log);
    const TGameResult game = thirty_six_moves::kResult;

    ExportGameLog(OutcomeText(game), PeakText(game, ","), MoveLogAsItIs());

    const std::string outcome =
        "\xC2\xFB \xEF\xF0\xEE\xE8\xE3\xF0\xE0\xEB\xE8 \xE2\xF1\xE5 \xF1\xE2\xEE\xE8 10 \xEC\xEE"
        "\xED\xE5\xF2\x0D\xD7\xE8\xF1\xEB\xEE \xF1\xE4\xE5\xEB\xE0\xED\xED\xFB\xF5 \xF5\xEE\xE4"
        "\xEE\xE2 \xF0\xE0\xE2\xED\xEE:  36\r\n";
    const std::string peak =
        "\xD3 \xE2\xE0\xF1 \xE1\xFB\xEB\xEE \xEC\xE0\xEA\xF1\xE8\xEC\xE0\xEB\xFC\xED\xEE\xE5 \xEA"
        "\xEE\xEB\xE8\xF7\xE5\xF1\xF2\xE2\xEE \xEC\xEE\xED\xE5\xF2:  11   ,\x0D\xEA\xEE\xE3\xE4"
        "\xE0 \xF7\xE8\xF1\xEB\xEE \xF1\xE4\xE5\xEB\xE0\xED\xED\xFB\xF5 \xF5\xEE\xE4\xEE\xE2 \xE1"
        "\xFB\xEB\xEE \xF0\xE0\xE2\xED\xEE:     1\x0D\x0D\xC8\xEC\xE5\xED\xED\xEE \xF2\xEE\xE3"
        "\xE4\xE0 \xE2\xE0\xEC \xED\xE0\xE4\xEE \xE1\xFB\xEB\xEE \xEE\xEA\xEE\xED\xF7\xE8\xF2\xFC"
        " \xE8\xE3\xF0\xF3!\x0D\xC8\xEC\xE5\xED\xED\xEE \xF2\xEE\xE3\xE4\xE0 \xE2\xFB \xEC\xEE"
        "\xE3\xEB\xE8 \xEF\xEE\xEB\xF3\xF7\xE8\xF2\xFC \xEC\xE0\xEA\xF1\xE8\xEC\xE0\xEB\xFC\xED"
        "\xFB\xE9 \xE2\xFB\xE8\xE3\xF0\xFB\xF8:    1\x0D\x0D\xC2\xE0\xF8 \xEC\xE0\xEA\xF1\xE8"
        "\xEC\xE0\xEB\xFC\xED\xFB\xE9 \xE2\xFB\xE8\xE3\xF0\xFB\xF8 \xE2 \xFD\xF2\xEE\xE9 \xE8"
        "\xE3\xF0\xE5:   1\x0D\xC2\xE0\xF8\xE5 \xEF\xE5\xF0\xE2\xEE\xED\xE0\xF7\xE0\xEB\xFC\xED"
        "\xEE\xE5 \xEA\xEE\xEB\xE8\xF7\xE5\xF1\xF2\xE2\xEE \xEC\xEE\xED\xE5\xF2 \xE2\xEE\xE7\xF0"
        "\xEE\xF1\xEB\xEE \xE1\xFB \xEF\xF0\xE8 \xFD\xF2\xEE\xEC \xE2  1,1  \xF0\xE0\xE7\r\n";
    const std::string moves = PlainRecordLines(thirty_six_moves::Counts());
    const std::string bytes = ReadBytes("Kvadrel.txt");
    EXPECT_EQ(bytes, outcome + peak + moves + outcome + peak);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 2 + 36 + 2);
    EXPECT_EQ(ReadBytes("Success"), log);  // the move log stays
}

struct TRecordLinesCase {
    const char* name;
    std::string log;
    std::string lines;
};

TEST_F(TGameLogTest, RecordLines) {
    const TRecordLinesCase cases[] = {
        {"no records", "", ""},
        {"the extremes", RecordBytes({2'000'000'100, -2'147'483'647 - 1}),
         "K=1  Z=2000000100\r\nK=2  Z=-2147483648\r\n"},
        {"a last record cut short is left out", RecordBytes({13}) + "\x01\x02", "K=1  Z=13\r\n"},
    };
    for (const TRecordLinesCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartRow();
        WriteBytes("Success", c.log);
        ExportGameLog("", "", MoveLogAsItIs());
        EXPECT_EQ(ReadBytes("Kvadrel.txt"), "\r\n\r\n" + c.lines + "\r\n\r\n");
    }
}

struct TFailureCase {
    const char* name;
    std::function<void()> prepare;
    std::string message;
};

TEST_F(TGameLogTest, AFailedExportKeepsTheOldGameLog) {
    const TFailureCase cases[] = {
        {"no move log", [] {}, "File not found: \"Success\""},
        {"a directory in the move log's place", [] { fs::create_directory("Success"); },
         "File access denied: \"Success\""},
        {"a read-only move log",
         [] {
             WriteBytes("Success", RecordBytes({11}));
             fs::permissions("Success", fs::perms::owner_read);
         },
         "File access denied: \"Success\""},
    };
    for (const TFailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartRow();
        WriteBytes("Kvadrel.txt", "the last game");
        c.prepare();
        EXPECT_EQ(ExportMessage("a", "b"), c.message);
        EXPECT_EQ(ReadBytes("Kvadrel.txt"), "the last game");
    }
}

TEST_F(TGameLogTest, ADirectoryInTheGameLogsPlace) {
    WriteBytes("Success", RecordBytes({11}));
    fs::create_directory("Kvadrel.txt");
    EXPECT_EQ(ExportMessage("a", "b"), "File access denied: \"Kvadrel.txt\"");
    EXPECT_TRUE(fs::is_directory("Kvadrel.txt"));
}

// No temporary file can be made in a folder the player cannot write: a game log the player
// can write is written in place instead, cut to its new length.
TEST_F(TGameLogTest, InAFolderThePlayerCannotWrite) {
    const std::string longer(1000, 'x');
    const TFailureCase cases[] = {
        {"a writable game log is written in place",
         [&] {
             WriteBytes("Kvadrel.txt", longer);
             fs::permissions("Kvadrel.txt", fs::perms(0666));
         },
         ""},
        {"no game log, and none can be made", [] {}, "File access denied: \"Kvadrel.txt\""},
    };
    WriteBytes("Success", RecordBytes({11}));
    fs::permissions("Success", fs::perms(0666));
    fs::permissions(folder_, fs::perms(0755));  // others may look in, not write
    for (const TFailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all("Kvadrel.txt");
        c.prepare();
        const auto message = MessageAsAnotherUser([] { ExportGameLog("a", "b", MoveLogAsItIs()); });
        if (!message) GTEST_SKIP() << "only an administrator can act as another user";
        EXPECT_EQ(*message, c.message);
        if (c.message.empty()) {
            EXPECT_EQ(ReadBytes("Kvadrel.txt"), "a\r\nb\r\nK=1  Z=11\r\na\r\nb\r\n");
        } else {
            EXPECT_FALSE(fs::exists("Kvadrel.txt"));
        }
    }
}

// A kill while the game log is written in place leaves the new bytes that reached it, and
// nothing of the old log after them.
TEST_F(TGameLogTest, AKillWhileWritingInPlaceLeavesNothingOfTheOldLog) {
    WriteBytes("Kvadrel.txt", std::string(100'000, 'o'));
    fs::permissions("Kvadrel.txt", fs::perms(0666));
    fs::permissions(folder_, fs::perms(0755));  // others may look in, not write
    const auto message = MessageAsAnotherUser([] {
        TFileReplacement log("Kvadrel.txt");
        log.ReserveInPlace(200'000);
        log.Write(std::string_view("the new bytes"));
        std::_Exit(0);  // as a kill: nothing more runs
    });
    if (!message) GTEST_SKIP() << "only an administrator can act as another user";
    const std::string after = ReadBytes("Kvadrel.txt");
    EXPECT_TRUE(after.starts_with("the new bytes"));
    EXPECT_EQ(after.find('o'), std::string::npos) << "the old log follows the new bytes";
}

// Nor is a game log with another name (a copy made with hard links) written in place there: the
// other name keeps what it held.
TEST_F(TGameLogTest, AGameLogWithOtherNamesIsNotWrittenInPlace) {
    WriteBytes("Success", RecordBytes({11}));
    fs::permissions("Success", fs::perms(0666));
    WriteBytes("Kvadrel.txt", "the last game");
    fs::permissions("Kvadrel.txt", fs::perms(0666));
    fs::create_hard_link("Kvadrel.txt", "snapshot.txt");
    fs::permissions(folder_, fs::perms(0755));  // others may look in, not write
    const auto message = MessageAsAnotherUser([] { ExportGameLog("a", "b", MoveLogAsItIs()); });
    if (!message) GTEST_SKIP() << "only an administrator can act as another user";
    EXPECT_EQ(*message, "У файла есть другие имена: \"Kvadrel.txt\"");
    EXPECT_EQ(ReadBytes("snapshot.txt"), "the last game");
}

TEST_F(TGameLogTest, ATextWindows1251CannotWrite) {
    WriteBytes("Success", RecordBytes({11}));
    WriteBytes("Kvadrel.txt", "the last game");
    EXPECT_EQ(ExportMessage("\xE2\x82\xAC\xE6\x97\xA5", "b"),  // a euro sign is there, 日 is not
              "A text has characters that Windows-1251 cannot write: \"Kvadrel.txt\"");
    EXPECT_EQ(ReadBytes("Kvadrel.txt"), "the last game");
}

// The window shows the locale's decimal separator; the Arabic one (U+066B), which Windows-1251
// lacks, goes to the game log as the nearest one it has.
TEST_F(TGameLogTest, TheArabicDecimalSeparatorIsWrittenAsAComma) {
    WriteBytes("Success", RecordBytes({11}));
    EXPECT_EQ(ExportMessage("1\xD9\xAB"
                            "1",
                            "b"),
              "");
    EXPECT_EQ(ReadBytes("Kvadrel.txt"), "1,1\r\nb\r\nK=1  Z=11\r\n1,1\r\nb\r\n");
}

using TGameLogFullDiskTest = TFullDiskTest;

TEST_F(TGameLogFullDiskTest, AFailedExportKeepsTheOldGameLog) {
    std::vector<std::int32_t> counts(16 * 1024);
    std::iota(counts.begin(), counts.end(), 0);
    WriteBytes("Success", RecordBytes(counts));
    WriteBytes("Kvadrel.txt", "the last game");
    FillDisk();
    EXPECT_EQ(ExportMessage("a", "b"), "Disk full: \"Kvadrel.txt\"");
    EXPECT_EQ(ReadBytes("Kvadrel.txt"), "the last game");
}

// Written in place (the folder takes no temporary file), an export the disk has no room for
// fails before the first byte of the old game log is written over.
TEST_F(TGameLogFullDiskTest, AnExportInPlaceFailsBeforeItWritesOver) {
    std::vector<std::int32_t> counts(16 * 1024);
    std::iota(counts.begin(), counts.end(), 0);
    WriteBytes("Success", RecordBytes(counts));
    fs::permissions("Success", fs::perms(0666));
    const std::string lastGame(2000, 'x');
    WriteBytes("Kvadrel.txt", lastGame);
    fs::permissions("Kvadrel.txt", fs::perms(0666));
    fs::permissions(folder_, fs::perms(0755));  // others may look in, not write
    FillDisk();
    const auto message = MessageAsAnotherUser([] { ExportGameLog("a", "b", MoveLogAsItIs()); });
    if (!message) GTEST_SKIP() << "only an administrator can act as another user";
    EXPECT_EQ(*message, "Disk full: \"Kvadrel.txt\"");
    EXPECT_EQ(ReadBytes("Kvadrel.txt"), lastGame);
}

// A disk with room for a game log of 10.5 MB, but not for the space the export sets aside ahead
// of its writes once past 8 MiB: the game log is written all the same, to the byte.
class TGameLogSmallDiskTest : public TFullDiskTest {
protected:
    TGameLogSmallDiskTest() : TFullDiskTest("14m") {}
};

TEST_F(TGameLogSmallDiskTest, AGameLogFillsTheRoomThereIs) {
    std::vector<std::int32_t> counts(600'000);
    for (std::size_t i = 0; i < counts.size(); ++i) counts[i] = (i + 1) % 1000;
    WriteBytes("Success", RecordBytes(counts));
    EXPECT_EQ(ExportMessage("a", "b"), "");
    EXPECT_EQ(ReadBytes("Kvadrel.txt"), "a\r\nb\r\n" + PlainRecordLines(counts) + "a\r\nb\r\n");
}

}  // namespace
