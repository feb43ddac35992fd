// What only POSIX's files have: links, permission bits and owners, file systems that keep no
// modes, shared folders with the sticky bit. Windows' own are in windows_files_test.cpp.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>

#include "another_user.h"
#include "child_process.h"
#include "failing_calls.h"
#include "file_replacement.h"
#include "file_test.h"
#include "folder_lock.h"
#include "game_log.h"
#include "move_log.h"
#include "move_log_as_it_is.h"
#include "random_source.h"
#include "scripted_bits.h"
#include "system_files.h"
#include "total.h"
#include "total_file.h"
#include "walk.h"

namespace fs = std::filesystem;

namespace {

const std::string kMinus12 = RecordBytes({-12});
const std::string kSeven = RecordBytes({7});

using TPosixFilesTest = TFileTest;

void MakeReadOnly(const fs::path& path) {
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
}

// The total is loaded through links as through the file itself.
TEST_F(TPosixFilesTest, ALoadThroughLinks) {
    struct TCase {
        const char* name;
        std::function<void()> prepare;
        std::int32_t totalAfter;
        std::string fileAfter;
    };
    const TCase cases[] = {
        {"through a link",
         [] {
             WriteBytes("real", kMinus12);
             fs::create_symlink("real", "AllSuccess");
         },
         -12, kMinus12},
        {"a link to nothing yet: the file it names is created",
         [] { fs::create_symlink("real", "AllSuccess"); }, 7, kSeven},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartRow();
        c.prepare();
        TotalLost = 7;
        EXPECT_EQ(MessageOf(LoadTotal), "");
        EXPECT_EQ(TotalLost, c.totalAfter);
        EXPECT_TRUE(fs::is_symlink("AllSuccess"));
        EXPECT_EQ(ReadBytes("real"), c.fileAfter);
    }
}

// A save replaces the file that holds the total, and leaves everything about it as it was.
struct TKeptCase {
    const char* name;
    std::function<void()> prepare;
    std::function<void()> check;
};

TEST_F(TPosixFilesTest, ASaveKeepsThePlayersFile) {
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

TEST_F(TPosixFilesTest, ASaveKeepsTheOwnerAndGroup) {
    if (geteuid() != 0) GTEST_SKIP() << "only an administrator can give a file to another user";
    WriteBytes("AllSuccess", kSeven);
    ASSERT_EQ(chown("AllSuccess", kOtherUser, kOtherUser), 0);
    TotalLost = -12;
    SaveTotal();
    struct stat status = {};
    ASSERT_EQ(stat("AllSuccess", &status), 0);
    EXPECT_EQ(status.st_uid, kOtherUser);
    EXPECT_EQ(status.st_gid, kOtherUser);
    EXPECT_EQ(ReadBytes("AllSuccess"), kMinus12);
}

// A file system that keeps no modes or owners (FAT, some network shares) refuses to set them:
// the save goes on all the same. (A 32-bit processor's C library may make fchown32 instead.)
TEST_F(TPosixFilesTest, ASaveWhereModesCannotBeKept) {
#ifdef SYS_fchown32
    const std::initializer_list<long> calls = {SYS_fchmod, SYS_fchown, SYS_fchown32};
#else
    const std::initializer_list<long> calls = {SYS_fchmod, SYS_fchown};
#endif
    for (const int error : {ENOSYS, EPERM, EOPNOTSUPP}) {
        SCOPED_TRACE(std::strerror(error));
        StartRow();
        WriteBytes("AllSuccess", kSeven);
        fs::permissions("AllSuccess", fs::perms(0640));
        const std::optional<std::string> message = MessageWithCallsFailing(calls, error, [] {
            TotalLost = -12;
            SaveTotal();
        });
        if (!message) GTEST_SKIP() << "no system call can be made to fail here";
        EXPECT_EQ(*message, "");
        EXPECT_EQ(ReadBytes("AllSuccess"), kMinus12);
    }
}

// Some file systems (FAT through FUSE) refuse to set the length a file already has: a recorded
// game longer than the last, which takes the old log's place and fills it past its end, is
// recorded all the same.
TEST_F(TPosixFilesTest, ALongerGameIsRecordedWhereTheSameLengthCannotBeSet) {
#ifdef SYS_ftruncate64
    const std::initializer_list<long> calls = {SYS_ftruncate, SYS_ftruncate64};
#else
    const std::initializer_list<long> calls = {SYS_ftruncate};
#endif
    const auto record = [](std::uint64_t seed) {
        TRandomSource bits(seed);
        TMoveLog log;
        PlayWalk(bits, 100, 0, TWalkLimits{1'000'000}, &log);
        log.Close();
        return ReadBytes("Success");
    };
    const std::string longer = record(1);
    record(4);  // the last game, a shorter one
    ASSERT_GT(longer.size(), ReadBytes("Success").size());
    const std::optional<std::string> message =
        MessageWithCallsFailing(calls, EPERM, [&] { record(1); });
    if (!message) GTEST_SKIP() << "no system call can be made to fail here";
    EXPECT_EQ(*message, "");
    EXPECT_TRUE(ReadBytes("Success") == longer) << "the log is not the longer game's";
}

// A shared folder with the sticky bit lets the player write another user's file that allows
// it, but not replace it: the total is written in place.
TEST_F(TPosixFilesTest, InASharedFolderWithTheStickyBit) {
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

// In a folder all may write, with the sticky bit (/tmp, a shared folder), another user may plant
// links named as the game's files, leading to a file of the player's elsewhere. The player's
// save leaves that file as it was: a symbolic link is not followed, saying why; a hard link is
// replaced by name. The player's own links there are followed as anywhere.
TEST_F(TPosixFilesTest, LinksPlantedInASharedFolder) {
    const std::string kPlayers = "the player's own file";
    const std::string kLog = "a\r\nb\r\nK=1  Z=11\r\na\r\nb\r\n";
    const auto save = [] { SaveTotal(); };
    const auto record = [] {
        TScriptedBits bits({kAllLost}, kAllLost);
        TMoveLog log;
        PlayWalk(bits, 10, 1, TWalkLimits{}, &log);
        log.Close();
    };
    const auto exportLog = [] {
        WriteBytes("Success", RecordBytes({11}));
        ExportGameLog("a", "b", MoveLogAsItIs());
    };
    struct TCase {
        const char* name;
        std::function<void()> plant;  // as the other user
        std::function<void()> act;    // as the player
        std::string message;
        std::string fileAfter;  // what "Kvadrel.txt" then holds, or "a link"
    };
    const std::string refused = "Ссылка другого пользователя в общей папке: ";
    const TCase cases[] = {
        {"the total", [] { fs::create_symlink("elsewhere/file", "AllSuccess"); }, save,
         refused + "\"AllSuccess\"", ""},
        {"the move log", [] { fs::create_symlink("elsewhere/file", "Success"); }, record,
         refused + "\"Success\"", ""},
        {"the game log", [] { fs::create_symlink("elsewhere/file", "Kvadrel.txt"); }, exportLog,
         refused + "\"Kvadrel.txt\"", "a link"},
        {"a link to a link", [] { fs::create_symlink("elsewhere/file", "link"); },
         [&] {
             fs::create_symlink("link", "Kvadrel.txt");
             exportLog();
         },
         refused + "\"Kvadrel.txt\"", "a link"},
        {"a hard link", [] { fs::create_hard_link("elsewhere/file", "Kvadrel.txt"); }, exportLog,
         "", kLog},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartRow();
        fs::permissions(folder_, fs::perms(01777));
        fs::create_directory("elsewhere");
        WriteBytes("elsewhere/file", kPlayers);
        fs::permissions("elsewhere/file", fs::perms(0666));  // so that another may link it
        const auto planted = MessageAsAnotherUser(c.plant);
        if (!planted) GTEST_SKIP() << "only an administrator can act as another user";
        ASSERT_EQ(*planted, "");
        TotalLost = 3;
        EXPECT_EQ(MessageOf(c.act), c.message);
        EXPECT_EQ(ReadBytes("elsewhere/file"), kPlayers);
        EXPECT_EQ(fs::is_symlink("Kvadrel.txt") ? "a link" : ReadBytes("Kvadrel.txt"), c.fileAfter);
    }
    // The player's own link in the shared folder.
    StartRow();
    fs::permissions(folder_, fs::perms(01777));
    fs::create_directory("elsewhere");
    fs::create_symlink("elsewhere/file", "Kvadrel.txt");
    exportLog();
    EXPECT_EQ(ReadBytes("elsewhere/file"), kLog);
}

TEST_F(TPosixFilesTest, ALinkToTheGameLogStaysALink) {
    WriteBytes("Success", RecordBytes({11}));
    fs::create_directory("logs");
    WriteBytes("logs/game.txt", "the last game");
    fs::permissions("logs/game.txt", fs::perms(0600));
    fs::create_symlink("logs/game.txt", "Kvadrel.txt");
    ExportGameLog("a", "b", MoveLogAsItIs());
    EXPECT_TRUE(fs::is_symlink("Kvadrel.txt"));
    EXPECT_EQ(ReadBytes("logs/game.txt"), "a\r\nb\r\nK=1  Z=11\r\na\r\nb\r\n");
    EXPECT_EQ(fs::status("logs/game.txt").permissions(), fs::perms(0600));
}

// The folder's sync after a rename fails: the new content is in its file's place, and the
// message says so, rather than that the save failed.
TEST_F(TPosixFilesTest, AFailedFolderSyncSaysTheFileIsReplaced) {
    struct TCase {
        const char* file;
        std::function<void()> save;
        std::string contentAfter;
    };
    const TCase cases[] = {
        {"AllSuccess", [] { SaveTotal(); }, kMinus12},
        {"Success",
         [] {
             TScriptedBits bits({kAllLost}, kAllLost);
             TMoveLog log;
             PlayWalk(bits, 1, 1, TWalkLimits{}, &log);
             log.Close();
         },
         RecordBytes({0})},
        {"Kvadrel.txt",
         [] {
             WriteBytes("Success", RecordBytes({11}));
             ExportGameLog("a", "b", MoveLogAsItIs());
         },
         "a\r\nb\r\nK=1  Z=11\r\na\r\nb\r\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.file);
        StartRow();
        WriteBytes(c.file, "the old content");
        TotalLost = -12;
        const std::optional<std::string> message = MessageWithFoldersUnopenable(EIO, c.save);
        if (!message) GTEST_SKIP() << "no system call can be made to fail here";
        EXPECT_EQ(*message,
                  "Файл уже заменён новым, но может быть ещё не на диске (I/O error 5 "
                  "(Input/output error)): \"" +
                      std::string(c.file) + "\"");
        EXPECT_EQ(ReadBytes(c.file), c.contentAfter);
    }
}

// A recording that fails before its first record, once the old log is out of the way (its sync
// fails: an I/O error), gives the old log its name back, and leaves no temporary file.
TEST_F(TPosixFilesTest, ARecordingThatCannotStartKeepsTheOldLog) {
    WriteBytes("Success", RecordBytes({11}));
    const std::optional<std::string> message =
        MessageWithCallsFailing({SYS_fsync}, EIO, [] { TMoveLog log; });
    if (!message) GTEST_SKIP() << "no system call can be made to fail here";
    EXPECT_EQ(*message, "I/O error 5 (Input/output error): \"Success\"");
    EXPECT_EQ(ReadBytes("Success"), RecordBytes({11}));
}

// What has a temporary file's name but is no leftover stays: a link, and the file of a save
// under way (in a folder without locks, another copy's), which marks it as its own.
TEST_F(TPosixFilesTest, WhatIsNoLeftoverStays) {
    WriteBytes("elsewhere", "the player's");
    fs::create_symlink("elsewhere", "AllSuccess.1.new");
    WriteBytes("Success.2.new", "a save under way");
    const os::TDescriptor underWay = os::Open("Success.2.new", os::TOpening::kExisting);
    ASSERT_TRUE(os::MarkInUse(underWay));
    RemoveLeftoverTemporaryFiles({"AllSuccess", "Success"});
    EXPECT_TRUE(fs::is_symlink("AllSuccess.1.new"));
    EXPECT_EQ(ReadBytes("Success.2.new"), "a save under way");
    os::Close(underWay);
    RemoveLeftoverTemporaryFiles({"Success"});
    EXPECT_FALSE(fs::exists("Success.2.new"));
    fs::remove("AllSuccess.1.new");
}

// The folder's lock: where the file system keeps no locks the game goes on unlocked, as it
// always did; any other failure to lock is reported, naming the folder.
TEST_F(TPosixFilesTest, ALockThatFailsIsReported) {
    const std::string folder = fs::current_path().string();
    struct TCase {
        int error;
        std::string message;
    };
    const TCase cases[] = {
        {ENOLCK, ""},
        {EOPNOTSUPP, ""},
        {EIO, "I/O error 5 (Input/output error): \"" + folder + "\""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::strerror(c.error));
        const std::optional<std::string> message =
            MessageWithCallsFailing({SYS_flock}, c.error, [] { const TFolderLock lock; });
        if (!message) GTEST_SKIP() << "no system call can be made to fail here";
        EXPECT_EQ(*message, c.message);
    }
}

// A link of a temporary file's name is no file that a killed save left: the lock leaves it.
TEST_F(TPosixFilesTest, TheLockLeavesALinkOfATemporaryName) {
    WriteBytes("elsewhere", "keep");
    fs::create_symlink("elsewhere", "Success.link00.new");
    {
        const TFolderLock lock;  // taking the lock clears what killed saves left
    }
    EXPECT_TRUE(fs::is_symlink("Success.link00.new"));
    EXPECT_EQ(ReadBytes("elsewhere"), "keep");
    fs::remove("Success.link00.new");
}

}  // namespace
