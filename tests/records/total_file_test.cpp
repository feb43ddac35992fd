#include "total_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

#include "another_user.h"
#include "file_test.h"
#include "total.h"

#ifndef _WIN32
#include <sys/syscall.h>
#include <unistd.h>

#include "child_process.h"
#include "failing_calls.h"
#endif

namespace fs = std::filesystem;

namespace {

const std::string kZero = RecordBytes({0});
const std::string kMinus12 = RecordBytes({-12});
const std::string kSeven = RecordBytes({7});

using TTotalFileTest = TFileTest;

void MakeReadOnly(const fs::path& path) {
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
}

// Checks what is in place of "AllSuccess" after a test: its bytes, or that it is a directory.
const std::string kIsDirectory = "(a directory)";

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
             WriteBytes("AllSuccess", kMinus12);
             MakeReadOnly("AllSuccess");
         },
         5, "File access denied: \"AllSuccess\"", 5, kMinus12},
#ifndef _WIN32  // links of Windows' own: windows_files_test.cpp
        {"through a link",
         [] {
             WriteBytes("real", kMinus12);
             fs::create_symlink("real", "AllSuccess");
         },
         0, "", -12, kMinus12},
        {"a link to nothing yet: the file it names is created",
         [] { fs::create_symlink("real", "AllSuccess"); }, 7, "", 7, kSeven},
#endif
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
        TotalLost = -12;
        EXPECT_EQ(MessageOf(SaveTotal), c.message);
        ExpectAllSuccess(c.after);
    }
}

TEST_F(TTotalFileTest, RoundTrip) {
    TotalLost = -12;
    SaveTotal();
    TotalLost = 0;
    LoadTotal();
    EXPECT_EQ(TotalLost, -12);
}

// Links, permission bits and owners as POSIX has them; Windows' links and attributes are tested
// in windows_files_test.cpp.
#ifndef _WIN32

// A save replaces the file that holds the total, and leaves everything about it as it was.
struct TKeptCase {
    const char* name;
    std::function<void()> prepare;
    std::function<void()> check;
};

TEST_F(TTotalFileTest, ASaveKeepsThePlayersFile) {
    const TKeptCase cases[] = {
        {"a link stays a link; the file it points to is replaced",
         [] {
             fs::create_directory("elsewhere");
             WriteBytes("elsewhere/total", kSeven);
             fs::create_symlink("elsewhere/total", "AllSuccess");
         },
         [] {
             EXPECT_TRUE(fs::is_symlink("AllSuccess"));
             EXPECT_EQ(ReadBytes("elsewhere/total"), kMinus12);
             // and no temporary file stays beside it
             EXPECT_EQ(std::distance(fs::directory_iterator("elsewhere"), fs::directory_iterator()),
                       1);
         }},
        {"a chain of links",
         [] {
             WriteBytes("real", kSeven);
             fs::create_symlink("real", "middle");
             fs::create_symlink("middle", "AllSuccess");
         },
         [] {
             EXPECT_TRUE(fs::is_symlink("AllSuccess"));
             EXPECT_TRUE(fs::is_symlink("middle"));
             EXPECT_EQ(ReadBytes("real"), kMinus12);
         }},
        {"the permission bits 0600",
         [] {
             WriteBytes("AllSuccess", kSeven);
             fs::permissions("AllSuccess", fs::perms(0600));
         },
         [] { EXPECT_EQ(fs::status("AllSuccess").permissions(), fs::perms(0600)); }},
        {"the permission bits 0640",
         [] {
             WriteBytes("AllSuccess", kSeven);
             fs::permissions("AllSuccess", fs::perms(0640));
         },
         [] { EXPECT_EQ(fs::status("AllSuccess").permissions(), fs::perms(0640)); }},
        {"a new file takes the usual bits", [] {},
         [] {
             const mode_t mask = umask(0);
             umask(mask);
             EXPECT_EQ(fs::status("AllSuccess").permissions(), fs::perms(0666 & ~mask));
         }},
        {"leftovers of earlier saves neither block nor redirect it",
         [] {
             WriteBytes("victim", "keep");
             fs::create_symlink("victim", "AllSuccess.new");
             fs::create_directory("AllSuccess.x.new");
             WriteBytes("AllSuccess.ro.new", "old");
             MakeReadOnly("AllSuccess.ro.new");
         },
         [] {
             EXPECT_EQ(ReadBytes("victim"), "keep");
             EXPECT_TRUE(fs::is_symlink("AllSuccess.new"));
             EXPECT_TRUE(fs::is_directory("AllSuccess.x.new"));
             EXPECT_EQ(ReadBytes("AllSuccess.ro.new"), "old");
             for (const char* name : {"AllSuccess.new", "AllSuccess.x.new", "AllSuccess.ro.new"})
                 fs::remove_all(name);
         }},
    };
    for (const TKeptCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartRow();
        c.prepare();
        TotalLost = -12;
        EXPECT_EQ(MessageOf(SaveTotal), "");
        if (!fs::is_symlink("AllSuccess")) {
            EXPECT_EQ(ReadBytes("AllSuccess"), kMinus12);
        }
        c.check();
    }
}

TEST_F(TTotalFileTest, ASaveKeepsTheOwnerAndGroup) {
    if (geteuid() != 0) GTEST_SKIP() << "only an administrator can give a file to another user";
    WriteBytes("AllSuccess", kSeven);
    ASSERT_EQ(chown("AllSuccess", kOtherUser, kOtherUser), 0);
    TotalLost = -12;
    SaveTotal();
    struct stat status {};
    ASSERT_EQ(stat("AllSuccess", &status), 0);
    EXPECT_EQ(status.st_uid, kOtherUser);
    EXPECT_EQ(status.st_gid, kOtherUser);
    EXPECT_EQ(ReadBytes("AllSuccess"), kMinus12);
}

#endif

// The player may write the file but not the folder, so no temporary file can be made: the
// total is written in place, as the game always did.
struct TUnwritableFolderCase {
    const char* name;
    std::function<void()> prepare;
    void (*operation)();
    std::string message;
    std::string after;  // empty: there is no AllSuccess
};

TEST_F(TTotalFileTest, InAFolderThePlayerCannotWrite) {
    const TUnwritableFolderCase cases[] = {
        {"a writable total is saved in place",
         [] {
             WriteBytes("AllSuccess", kSeven + kSeven);
             fs::permissions("AllSuccess", fs::perms(0666));
         },
         SaveTotal, "", kMinus12},
        {"a total the player cannot write", [] { WriteBytes("AllSuccess", kSeven); }, SaveTotal,
         "File access denied: \"AllSuccess\"", kSeven},
        {"no total, and none can be made", [] {}, LoadTotal, "File access denied: \"AllSuccess\"",
         ""},
    };
    fs::permissions(folder_, fs::perms(0755));  // others may look in, not write
    for (const TUnwritableFolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartRow();
        c.prepare();
        const auto message = MessageAsAnotherUser([&] {
            TotalLost = -12;
            c.operation();
        });
        if (!message) GTEST_SKIP() << "only an administrator can act as another user";
        EXPECT_EQ(*message, c.message);
        if (c.after.empty()) {
            EXPECT_FALSE(fs::exists("AllSuccess"));
        } else {
            EXPECT_EQ(ReadBytes("AllSuccess"), c.after);
        }
    }
}

using TTotalFileFullDiskTest = TFullDiskTest;

TEST_F(TTotalFileFullDiskTest, AFailedSaveKeepsTheOldTotal) {
    WriteBytes("AllSuccess", kSeven);
    FillDisk();
    TotalLost = -12;
    EXPECT_EQ(MessageOf(SaveTotal), "Disk full: \"AllSuccess\"");
    EXPECT_EQ(ReadBytes("AllSuccess"), kSeven);
}

}  // namespace

#ifndef _WIN32

namespace {

// A file system that keeps no modes or owners (FAT, some network shares) refuses to set them:
// the save goes on all the same.
TEST_F(TTotalFileTest, ASaveWhereModesCannotBeKept) {
    for (const int error : {ENOSYS, EPERM, EOPNOTSUPP}) {
        SCOPED_TRACE(std::strerror(error));
        StartRow();
        WriteBytes("AllSuccess", kSeven);
        fs::permissions("AllSuccess", fs::perms(0640));
        EXPECT_EQ(MessageWithCallsFailing({SYS_fchmod, SYS_fchown}, error,
                                          [] {
                                              TotalLost = -12;
                                              SaveTotal();
                                          }),
                  "");
        EXPECT_EQ(ReadBytes("AllSuccess"), kMinus12);
    }
}

// A shared folder with the sticky bit lets the player write another user's file that allows
// it, but not replace it: the total is written in place.
TEST_F(TTotalFileTest, InASharedFolderWithTheStickyBit) {
    WriteBytes("AllSuccess", kSeven);
    fs::permissions("AllSuccess", fs::perms(0666));
    fs::permissions(folder_, fs::perms(01777));
    const auto message = MessageAsAnotherUser([] {
        TotalLost = -12;
        SaveTotal();
    });
    if (!message) GTEST_SKIP() << "only an administrator can act as another user";
    EXPECT_EQ(*message, "");
    EXPECT_EQ(ReadBytes("AllSuccess"), kMinus12);
}

}  // namespace

#endif
