/*
 * Tests how the total in memory, TotalLost, goes to and from the file AllSuccess, and what is left
 * of both when that fails. The table tests start a row, prepare the file, set TotalLost, run
 * LoadTotal or SaveTotal and compare the error message and the file with the row's expectations.
 * TotalLost is a global that outlives a row, so it has to be set anew before the operation. The
 * last tests take away the right to write the folder, then the room on the disk.
 */
#include "total_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "another_user.h"
#include "file_test.h"
#include "total.h"

namespace fs = std::filesystem;

namespace {

// One number is four bytes here, so two of these joined make the eight-byte files of the cases
// below.
const std::string kZero = RecordBytes({0});
const std::string kMinus12 = RecordBytes({-12});
const std::string kSeven = RecordBytes({7});

using TTotalFileTest = TFileTest;

// Replaces all the permission bits, so the owner loses the right to write too.
void MakeReadOnly(const fs::path& path) {
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
}

// Checks what is in place of "AllSuccess" after a test: its bytes, or that it is a directory.
const std::string kIsDirectory = "(a directory)";

// kIsDirectory is only a marker in the tables; it is compared with the expectation, not with a
// file's bytes.
void ExpectAllSuccess(const std::string& expected) {
    if (expected == kIsDirectory) {
        EXPECT_TRUE(fs::is_directory("AllSuccess"));
    } else {
        EXPECT_EQ(ReadBytes("AllSuccess"), expected);
    }
}

struct TLoadCase {
    const char* name;
    std::function<void()> prepare;
    // The failing rows use 5, which their files do not hold, so a load that changed the total
    // before failing would show.
    std::int32_t totalBefore;
    std::string message;  // empty: no error
    std::int32_t totalAfter;
    std::string after;
};

TEST_F(TTotalFileTest, Load) {
    const TLoadCase cases[] = {
        {"first start creates the file holding 0", [] {}, 0, "", 0, kZero},
        {"a missing file is created holding the total in memory", [] {}, 7, "", 7, kSeven},
        {"a total of -12", [] { WriteBytes("AllSuccess", kMinus12); }, 0, "", -12, kMinus12},
        {"bytes after the first four are ignored",
         [] { WriteBytes("AllSuccess", kMinus12 + kSeven); }, 0, "", -12, kMinus12 + kSeven},
        {"an empty file", [] { WriteBytes("AllSuccess", ""); }, 5,
         "Read beyond end of file: \"AllSuccess\"", 5, ""},
        {"three bytes", [] { WriteBytes("AllSuccess", "\1\2\3"); }, 5,
         "Read beyond end of file: \"AllSuccess\"", 5, "\1\2\3"},
        {"a directory in its place", [] { fs::create_directory("AllSuccess"); }, 5,
         "File access denied: \"AllSuccess\"", 5, kIsDirectory},
        {"a read-only file",
         [] {
             // Written while the file still allows it. LoadTotal is expected to be denied here
             // although reading is permitted.
             WriteBytes("AllSuccess", kMinus12);
             MakeReadOnly("AllSuccess");
         },
         5, "File access denied: \"AllSuccess\"", 5, kMinus12},
    };
    for (const TLoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartRow();
        c.prepare();
        TotalLost = c.totalBefore;
        EXPECT_EQ(MessageOf(LoadTotal), c.message);
        EXPECT_EQ(TotalLost, c.totalAfter);
        ExpectAllSuccess(c.after);
    }
}

struct TSaveCase {
    const char* name;
    std::function<void()> prepare;
    std::string message;
    std::string after;
};

TEST_F(TTotalFileTest, Save) {
    const TSaveCase cases[] = {
        {"a new file", [] {}, "", kMinus12},
        {"an eight-byte file becomes four", [] { WriteBytes("AllSuccess", kZero + kSeven); }, "",
         kMinus12},
        {"a directory in its place", [] { fs::create_directory("AllSuccess"); },
         "File access denied: \"AllSuccess\"", kIsDirectory},
        {"a read-only file",
         [] {
             WriteBytes("AllSuccess", kSeven);
             MakeReadOnly("AllSuccess");
         },
         "File access denied: \"AllSuccess\"", kSeven},
    };
    for (const TSaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartRow();
        c.prepare();
        // No prepared file holds -12, so kMinus12 afterwards proves a save and kSeven proves that
        // the old bytes stayed.
        TotalLost = -12;
        EXPECT_EQ(MessageOf(SaveTotal), c.message);
        ExpectAllSuccess(c.after);
    }
}

TEST_F(TTotalFileTest, RoundTrip) {
    TotalLost = -12;
    SaveTotal();
    // Cleared so that -12 can come back only from the file.
    TotalLost = 0;
    LoadTotal();
    EXPECT_EQ(TotalLost, -12);
}

// The player may write the file but not the folder, so no temporary file can be made: the
// total is written in place, as the game always did.
struct TUnwritableFolderCase {
    const char* name;
    std::function<void()> prepare;
    TSaved (*operation)();
    std::string message;
    std::string after;  // empty: there is no AllSuccess
};

TEST_F(TTotalFileTest, InAFolderThePlayerCannotWrite) {
    const TUnwritableFolderCase cases[] = {
        {"a writable total is saved in place",
         [] {
             // Eight bytes before and four expected after: writing in place must also cut off the
             // old tail.
             WriteBytes("AllSuccess", kSeven + kSeven);
             fs::permissions("AllSuccess", fs::perms(0666));
         },
         SaveTotal, "", kMinus12},
        {"a total the player cannot write", [] { WriteBytes("AllSuccess", kSeven); }, SaveTotal,
         "File access denied: \"AllSuccess\"", kSeven},
        {"no total, and none can be made", [] {}, LoadTotal, "File access denied: \"AllSuccess\"",
         ""},
    };
    // Rows are still prepared by the test's own user; only the operation runs as another.
    fs::permissions(folder_, fs::perms(0755));  // others may look in, not write
    for (const TUnwritableFolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartRow();
        c.prepare();
        const auto message = MessageAsAnotherUser([&] {
            TotalLost = -12;
            c.operation();
        });
        // The skip returns from the whole test, so the message is not read when there is none.
        if (!message) GTEST_SKIP() << "only an administrator can act as another user";
        EXPECT_EQ(*message, c.message);
        // Empty means no file here, while in TLoadCase it means a file of no bytes.
        if (c.after.empty()) {
            EXPECT_FALSE(fs::exists("AllSuccess"));
        } else {
            EXPECT_EQ(ReadBytes("AllSuccess"), c.after);
        }
    }
}

using TTotalFileFullDiskTest = TFullDiskTest;

TEST_F(TTotalFileFullDiskTest, AFailedSaveKeepsTheOldTotal) {
    // The old total has to be on the disk before the disk is filled.
    WriteBytes("AllSuccess", kSeven);
    FillDisk();
    TotalLost = -12;
    EXPECT_EQ(MessageOf(SaveTotal), "Disk full: \"AllSuccess\"");
    EXPECT_EQ(ReadBytes("AllSuccess"), kSeven);
}

}  // namespace
