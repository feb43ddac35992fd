#include "recorded_course.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "another_user.h"
#include "bad_course_files.h"
#include "course_error.h"
#include "file_test.h"
#include "game_log.h"
#include "move_log_as_it_is.h"
#include "result_texts.h"
#include "thirty_six_moves.h"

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
