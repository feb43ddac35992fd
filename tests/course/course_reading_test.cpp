#include "course_reading.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "another_user.h"
#include "file_test.h"

namespace fs = std::filesystem;

namespace {

using TCourseReadingTest = TFileTest;

// What the reading tells the player instead of a course, if anything.
std::string ErrorOf(const TCourseReading& reading) {
    return reading.error ? reading.error->what() : "";
}

// What the window would show of the folder `folder`, read as another user.
std::optional<std::string> ReadAsAnotherUser(const fs::path& folder) {
    return MessageAsAnotherUser([&] {
        const TCourseReading reading = ReadCourse(TCourseSource::Folder(folder));
        if (reading.error) throw std::runtime_error(reading.error->what());
    });
}

TEST_F(TCourseReadingTest, AFolderThePlayerMayNotReadIsToldSo) {
    fs::create_directory("private");
    WriteBytes("private/Success", RecordBytes({11}));
    fs::permissions("private", fs::perms::owner_all);
    fs::permissions(".", fs::perms::all);
    const fs::path folder = fs::absolute("private");
    const auto message = ReadAsAnotherUser(folder);
    if (!message) GTEST_SKIP() << "no other user to read as";
    EXPECT_EQ(*message, "Папку «" + folder.string() + "» нельзя прочитать: на неё нет прав.");
}

// The game's move log while it records a game: the name holds nothing, the log is written in the
// replacement's temporary file beside it.
TEST_F(TCourseReadingTest, AGameBeingRecordedIsReadOnceItIsInPlace) {
    WriteBytes("Success.1.new", RecordBytes({11, 12}));
    const TCourseReading recording = ReadCourse(TCourseSource::Folder(fs::current_path()));
    ASSERT_TRUE(recording.error);
    EXPECT_EQ(recording.error->Kind(), TCourseError::TKind::kChanging);
    fs::rename("Success.1.new", "Success");
    const TCourseReading recorded = ReadCourse(TCourseSource::Folder(fs::current_path()));
    ASSERT_TRUE(recorded.course) << ErrorOf(recorded);
    EXPECT_EQ(recorded.course->Size(), 2u);
}

// Where there is no move log, the game log exported from one.
TEST_F(TCourseReadingTest, AFolderWithOnlyAGameLogShowsIt) {
    WriteBytes("Kvadrel.txt", "\r\n\r\nK=1  Z=11\r\n\r\n\r\n");
    const TCourseReading reading = ReadCourse(TCourseSource::Folder(fs::current_path()));
    EXPECT_EQ(reading.path.filename(), "Kvadrel.txt");
    ASSERT_TRUE(reading.course) << ErrorOf(reading);
    EXPECT_EQ(reading.course->Stake(), 10);
}

}  // namespace
