#include "recorded_course.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "another_user.h"
#include "course_error.h"
#include "file_test.h"
#include "game_log.h"
#include "move_log_as_it_is.h"
#include "result_texts.h"
#include "thirty_six_moves.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

namespace {

using TRecordedCourseTest = TFileTest;

// The two caption lines a game log begins and ends with, in Windows-1251: "Итог" and "Пик".
const std::string kOutcome = "\xC8\xF2\xEE\xE3\r\n";
const std::string kPeak = "\xCF\xE8\xEA\r\n";

std::string GameLog(const std::string& recordLines) {
    return kOutcome + kPeak + recordLines + kOutcome + kPeak;
}

std::vector<std::int32_t> Range(std::int32_t from, std::int32_t to) {
    std::vector<std::int32_t> counts;
    for (std::int32_t count = from; count != to; count += from < to ? 1 : -1) {
        counts.push_back(count);
    }
    counts.push_back(to);
    return counts;
}

// A file of `size` bytes that begin with `head`, the rest a hole, which takes no disk.
void WriteSparse(const std::string& name, const std::string& head, std::uintmax_t size) {
    WriteBytes(name, head);
    fs::resize_file(name, size);
}

std::string CourseMessage(const std::string& name) {
    return MessageOf([&] { ReadRecordedCourse(name, name); });
}

struct TBadFile {
    const char* what;
    std::function<void()> make;  // writes "Success" or "Kvadrel.txt"
    const char* name;
    std::string message;
};

// Each way a file can fail to be a recorded game, and what the player is told.
TEST_F(TRecordedCourseTest, EachBadFileIsToldInWords) {
    const std::string records = RecordBytes({11, 12, 13});
    const std::vector<TBadFile> rows = {
        {"an empty move log", [] { WriteBytes("Success", ""); }, "Success",
         "Файл «Success» пуст: в нём нет ни одного хода."},
        {"a move log with a record cut short",
         [&] { WriteBytes("Success", records + std::string("\x0e\x00", 2)); }, "Success",
         "Файл «Success» повреждён: его длина, 14 байт, не делится на 4"},
        {"a move log of 10,000,001 records",
         [] { WriteSparse("Success", RecordBytes({11}), 40'000'004); }, "Success",
         "в нём больше 10000000 ходов"},
        {"a move log of 5 GB", [] { WriteSparse("Success", RecordBytes({11}), 5ull << 30); },
         "Success", "в нём больше 10000000 ходов"},
        {"a move log whose first count is no stake's",
         [] {
             WriteBytes("Success", RecordBytes({15, 16}));
         },
         "Success", "после первого хода в нём 15 монет, а игра начинается со ставки"},
        {"a move log stepping by two",
         [] {
             WriteBytes("Success", RecordBytes({11, 12, 14}));
         },
         "Success", "на ходу 3 число монет меняется с 12 на 14"},
        {"a move log with a negative count",
         [] {
             WriteBytes("Success", RecordBytes({9, -3}));
         },
         "Success", "на ходу 2 в нём отрицательное число монет (-3)"},
        {"a move log going on after the ruin",
         [] {
             std::vector<std::int32_t> counts = Range(9, 0);
             counts.push_back(1);
             WriteBytes("Success", RecordBytes(counts));
         },
         "Success", "в нём есть ход 11, хотя монеты кончились на ходу 10"},
        {"a game log whose record is not the next",
         [] { WriteBytes("Kvadrel.txt", GameLog("K=1  Z=11\r\nK=3  Z=12\r\n")); }, "Kvadrel.txt",
         "Файл «Kvadrel.txt» повреждён: строка 4 должна быть «K=2  Z=число монет»."},
        {"a game log with a count that is no number",
         [] { WriteBytes("Kvadrel.txt", GameLog("K=1  Z=1x\r\n")); }, "Kvadrel.txt",
         "строка 3 должна быть «K=1  Z=число монет»"},
        {"a game log with Unix line ends",
         [] { WriteBytes("Kvadrel.txt", "\xC8\xF2\xEE\xE3\n\xCF\xE8\xEA\nK=1  Z=11\n"); },
         "Kvadrel.txt", "строка 1 должна быть текстом, который кончается на CR LF"},
        {"a game log cut after its records",
         [] { WriteBytes("Kvadrel.txt", kOutcome + kPeak + "K=1  Z=11\r\nK=2  Z=1"); },
         "Kvadrel.txt", "он обрывается после строки 3"},
        {"a game log whose closing peak line is another",
         [] {
             WriteBytes("Kvadrel.txt", kOutcome + kPeak + "K=1  Z=11\r\n" + kOutcome + kOutcome);
         },
         "Kvadrel.txt", "строка 5 должна повторять строку 2"},
        {"a game log with a line after its end",
         [] { WriteBytes("Kvadrel.txt", GameLog("K=1  Z=11\r\n") + "K=2  Z=12\r\n"); },
         "Kvadrel.txt", "есть ещё строка 6"},
        {"a game log whose first line has no end",
         [] { WriteBytes("Kvadrel.txt", std::string(5000, 'a')); }, "Kvadrel.txt",
         "строка 1 должна быть не длиннее 4096 байт"},
        {"a game log stepping by two",
         [] { WriteBytes("Kvadrel.txt", GameLog("K=1  Z=11\r\nK=2  Z=13\r\n")); }, "Kvadrel.txt",
         "на ходу 2 число монет меняется с 11 на 13"},
        {"a game log of no records", [] { WriteBytes("Kvadrel.txt", GameLog("")); }, "Kvadrel.txt",
         "Файл «Kvadrel.txt» пуст"},
        {"a game log of 5 GB", [] { WriteSparse("Kvadrel.txt", kOutcome, 5ull << 30); },
         "Kvadrel.txt", "длиной 5368709120 байт больше любой записанной игры"},
        {"a folder in the move log's place", [] { fs::create_directory("Success"); }, "Success",
         "«Success» — не файл, а папка или устройство"},
#ifndef _WIN32
        {"a FIFO in the move log's place", [] { ASSERT_EQ(mkfifo("Success", 0600), 0); }, "Success",
         "«Success» — не файл, а папка или устройство"},
#endif
    };
    for (const TBadFile& row : rows) {
        SCOPED_TRACE(row.what);
        StartRow();
        row.make();
        EXPECT_NE(CourseMessage(row.name).find(row.message), std::string::npos)
            << CourseMessage(row.name);
    }
}

TEST_F(TRecordedCourseTest, NoFileIsNoGameRecordedYet) {
    try {
        ReadRecordedCourse("Success", "Success");
        FAIL() << "a missing file was read";
    } catch (const TCourseError& error) {
        EXPECT_EQ(error.Kind(), TCourseError::TKind::kNoFile);
    }
}

TEST_F(TRecordedCourseTest, AFileThePlayerMayNotReadIsToldSo) {
    WriteBytes("Success", RecordBytes({11}));
    fs::permissions("Success", fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(".", fs::perms::all);
    const auto message = MessageAsAnotherUser([] { ReadRecordedCourse("Success", "Success"); });
    if (!message) GTEST_SKIP() << "no other user to read as";
    EXPECT_EQ(*message, "Нет прав на чтение файла «Success».");
}

// The move log and the game log exported from it, by the game's own export, tell one course.
TEST_F(TRecordedCourseTest, BothLogsOfAGameGiveItsCourse) {
    const std::vector<std::int32_t> counts = thirty_six_moves::Counts();
    WriteBytes("Success", RecordBytes(counts));
    const TGameResult game = thirty_six_moves::kResult;
    ExportGameLog(OutcomeText(game), PeakText(game, ","), MoveLogAsItIs());

    for (const char* name : {"Success", "Kvadrel.txt"}) {
        SCOPED_TRACE(name);
        const TRecordedCourse course = ReadRecordedCourse(name, name);
        EXPECT_EQ(std::vector<std::int32_t>(course.counts.begin(), course.counts.end()), counts);
        EXPECT_EQ(course.stake, 10);
    }
}

// A log of the most moves, far from its stake: line numbers and counts of eight digits.
TEST_F(TRecordedCourseTest, TheLongestLogsAreRead) {
    std::vector<std::int32_t> counts(10'000'000);
    std::iota(counts.begin(), counts.end(), 101);
    WriteBytes("Success", RecordBytes(counts));
    WriteBytes("Kvadrel.txt", GameLog(PlainRecordLines(counts)));
    for (const char* name : {"Success", "Kvadrel.txt"}) {
        SCOPED_TRACE(name);
        const TRecordedCourse course = ReadRecordedCourse(name, name);
        ASSERT_EQ(course.counts.size(), counts.size());
        EXPECT_EQ(course.counts.back(), 10'000'100);
        EXPECT_EQ(course.stake, 100);
    }
}

}  // namespace
