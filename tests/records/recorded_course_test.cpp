#include "recorded_course.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "another_user.h"
#include "bad_course_files.h"
#include "course_error.h"
#include "file_test.h"
#include "game_log.h"
#include "move_log.h"
#include "move_log_as_it_is.h"
#include "read_only_file.h"
#include "result_texts.h"
#include "thirty_six_moves.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace {

using TRecordedCourseTest = TFileTest;

std::string CourseMessage(const std::string& name) {
    return MessageOf([&] { ReadRecordedCourse(name, name); });
}

// Each way a file can fail to be a recorded game, and what the player is told.
TEST_F(TRecordedCourseTest, EachBadFileIsToldInWords) {
    for (const TBadCourseFile& row : BadCourseFiles()) {
        SCOPED_TRACE(row.what);
        if (!CanBeMadeHere(row)) continue;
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

// The course is only read: a log the player may read but not write is shown all the same.
TEST_F(TRecordedCourseTest, AFileThePlayerMayOnlyReadIsRead) {
    WriteBytes("Success", RecordBytes({11, 12}));
    fs::permissions("Success", fs::perms::owner_read | fs::perms::owner_write |
                                   fs::perms::group_read | fs::perms::others_read);
    fs::permissions(".", fs::perms::all);
    const auto message = MessageAsAnotherUser([] {
        if (ReadRecordedCourse("Success", "Success").counts.size() != 2)
            throw std::runtime_error("");
    });
    if (!message) GTEST_SKIP() << "no other user to read as";
    EXPECT_EQ(*message, "");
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

// While the course is read, the game records another game: its new log takes the name's place
// (Windows lets it only where the reader shares the file for deleting). The game writes the new
// log over the old file, renamed aside, so what is being read changes: the reader sees that, and
// takes nothing of it.
TEST_F(TRecordedCourseTest, ALogRecordedWhileItIsReadIsNotTaken) {
    WriteBytes("Success", RecordBytes({11, 12}));
    TReadOnlyFile reading("Success", "Success");
    const TFileIdentity opened = reading.Identity();
    std::array<char, 4> first{};
    ASSERT_EQ(reading.Read(first), 4u);
    TMoveLog log;
    log.Room()[0] = 9;
    log.Take(1);
    log.Close();
    EXPECT_EQ(ReadBytes("Success"), RecordBytes({9}));
    EXPECT_NE(reading.Identity(), opened);
}

#ifdef _WIN32
// A program that opens the log sharing nothing, as some backup and virus checkers do.
TEST_F(TRecordedCourseTest, ALogAnotherProgramHoldsIsToldSo) {
    WriteBytes("Success", RecordBytes({11}));
    const HANDLE held = CreateFileW(L"Success", GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(CourseMessage("Success"),
              "Файл «Success» занят другой программой. Закройте её, и ход игры появится здесь.");
    CloseHandle(held);
}
#endif

// A log of the most moves, far from its stake: line numbers and counts of eight digits.
TEST_F(TRecordedCourseTest, TheLongestLogsAreRead) {
    std::vector<std::int32_t> counts(10'000'000);
    std::iota(counts.begin(), counts.end(), 101);
    WriteBytes("Success", RecordBytes(counts));
    WriteBytes("Kvadrel.txt", GameLogBytes(PlainRecordLines(counts)));
    for (const char* name : {"Success", "Kvadrel.txt"}) {
        SCOPED_TRACE(name);
        const TRecordedCourse course = ReadRecordedCourse(name, name);
        ASSERT_EQ(course.counts.size(), counts.size());
        EXPECT_EQ(course.counts.back(), 10'000'100);
        EXPECT_EQ(course.stake, 100);
    }
}

}  // namespace
