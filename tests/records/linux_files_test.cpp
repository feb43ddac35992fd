// What only Linux's (and POSIX's) files have: links, permission bits and owners, file systems
// that keep no modes, shared folders with the sticky bit. Windows' own are in
// windows_files_test.cpp; what other users can do in a shared folder, in other_users_test.cpp.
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
#include <stdexcept>
#include <string>
#include <vector>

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
#include "saved.h"
#include "scripted_bits.h"
#include "system_files.h"
#include "total.h"
#include "total_file.h"
#include "walk.h"

namespace fs = std::filesystem;

namespace {

const std::string kMinus12 = RecordBytes({-12});
const std::string kSeven = RecordBytes({7});

using TLinuxFilesTest = TFileTest;

void MakeReadOnly(const fs::path& path) {
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
}

// The total is loaded through links as through the file itself.
TEST_F(TLinuxFilesTest, ALoadThroughLinks) {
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
void SaveMinus12() {
    TotalLost = -12;
    EXPECT_EQ(MessageOf(SaveTotal), "");
}

TEST_F(TLinuxFilesTest, ASaveThroughLinksReplacesTheFileTheyLeadTo) {
    struct TCase {
        const char* name;
        std::function<void()> link;  // "AllSuccess" to "elsewhere/total"
    };
    const TCase cases[] = {
        {"a link", [] { fs::create_symlink("elsewhere/total", "AllSuccess"); }},
        {"a chain of links",
         [] {
             fs::create_symlink("elsewhere/total", "middle");
             fs::create_symlink("middle", "AllSuccess");
         }},
        {"a link to a link to its folder",
         [] {
             fs::create_directory_symlink("elsewhere", "folder");
             fs::create_symlink("folder/total", "AllSuccess");
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartRow();
        fs::create_directory("elsewhere");
        WriteBytes("elsewhere/total", kSeven);
        c.link();
        SaveMinus12();
        EXPECT_TRUE(fs::is_symlink("AllSuccess"));
        EXPECT_EQ(ReadBytes("elsewhere/total"), kMinus12);
        // and no temporary file stays beside it
        EXPECT_EQ(TemporaryFiles("elsewhere"), std::vector<std::string>{});
    }
}

TEST_F(TLinuxFilesTest, ASaveKeepsThePermissionBits) {
    const mode_t mask = umask(0);
    umask(mask);
    struct TCase {
        const char* name;
        std::optional<fs::perms> before;  // none: there is no file yet
        fs::perms after;
    };
    const TCase cases[] = {
        {"0600", fs::perms(0600), fs::perms(0600)},
        {"0640", fs::perms(0640), fs::perms(0640)},
        {"a new file takes the usual bits", std::nullopt, fs::perms(0666 & ~mask)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartRow();
        if (c.before) {
            WriteBytes("AllSuccess", kSeven);
            fs::permissions("AllSuccess", *c.before);
        }
        SaveMinus12();
        EXPECT_EQ(ReadBytes("AllSuccess"), kMinus12);
        EXPECT_EQ(fs::status("AllSuccess").permissions(), c.after);
    }
}

TEST_F(TLinuxFilesTest, LeftoversOfEarlierSavesNeitherBlockNorRedirectASave) {
    WriteBytes("victim", "keep");
    fs::create_symlink("victim", "AllSuccess.new");
    fs::create_directory("AllSuccess.x.new");
    WriteBytes("AllSuccess.ro.new", "old");
    MakeReadOnly("AllSuccess.ro.new");
    SaveMinus12();
    EXPECT_EQ(ReadBytes("AllSuccess"), kMinus12);
    EXPECT_EQ(ReadBytes("victim"), "keep");
    EXPECT_TRUE(fs::is_symlink("AllSuccess.new"));
    EXPECT_TRUE(fs::is_directory("AllSuccess.x.new"));
    EXPECT_EQ(ReadBytes("AllSuccess.ro.new"), "old");
    for (const char* name : {"AllSuccess.new", "AllSuccess.x.new", "AllSuccess.ro.new"}) {
        fs::remove_all(name);
    }
}

TEST_F(TLinuxFilesTest, ASaveKeepsTheOwnerAndGroup) {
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
TEST_F(TLinuxFilesTest, ASaveWhereModesCannotBeKept) {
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
TEST_F(TLinuxFilesTest, ALongerGameIsRecordedWhereTheSameLengthCannotBeSet) {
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
TEST_F(TLinuxFilesTest, InASharedFolderWithTheStickyBit) {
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
TEST_F(TLinuxFilesTest, LinksPlantedInASharedFolder) {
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

TEST_F(TLinuxFilesTest, ALinkToTheGameLogStaysALink) {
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
// player is told so, rather than that the save failed.
TEST_F(TLinuxFilesTest, AFailedFolderSyncSaysTheFileIsReplaced) {
    struct TCase {
        const char* file;
        std::function<TSaved()> save;
        std::string contentAfter;
    };
    const TCase cases[] = {
        {"AllSuccess", [] { return SaveTotal(); }, kMinus12},
        {"Success",
         [] {
             TScriptedBits bits({kAllLost}, kAllLost);
             TMoveLog log;
             PlayWalk(bits, 1, 1, TWalkLimits{}, &log);
             return log.Close();
         },
         RecordBytes({0})},
        {"Kvadrel.txt",
         [] {
             WriteBytes("Success", RecordBytes({11}));
             return ExportGameLog("a", "b", MoveLogAsItIs());
         },
         "a\r\nb\r\nK=1  Z=11\r\na\r\nb\r\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.file);
        StartRow();
        WriteBytes(c.file, "the old content");
        TotalLost = -12;
        const std::optional<std::string> told = MessageWithFoldersUnopenable(EIO, [&] {
            const TSaved saved = c.save();
            if (!saved.notYetOnDisk.empty()) throw std::runtime_error(saved.notYetOnDisk);
        });
        if (!told) GTEST_SKIP() << "no system call can be made to fail here";
        EXPECT_EQ(*told,
                  "Файл уже заменён новым, но может быть ещё не на диске (I/O error 5 "
                  "(Input/output error)): \"" +
                      std::string(c.file) + "\"");
        EXPECT_EQ(ReadBytes(c.file), c.contentAfter);
    }
}

// A recording that fails before its first record, once the old log is out of the way (its sync
// fails: an I/O error), gives the old log its name back, and leaves no temporary file.
TEST_F(TLinuxFilesTest, ARecordingThatCannotStartKeepsTheOldLog) {
    WriteBytes("Success", RecordBytes({11}));
    const std::optional<std::string> message =
        MessageWithCallsFailing({SYS_fsync}, EIO, [] { TMoveLog log; });
    if (!message) GTEST_SKIP() << "no system call can be made to fail here";
    EXPECT_EQ(*message, "I/O error 5 (Input/output error): \"Success\"");
    EXPECT_EQ(ReadBytes("Success"), RecordBytes({11}));
}

// What has a temporary file's name but is no leftover stays when a save of its file removes
// what killed saves left: a link, and the file of a save under way (in a folder without locks,
// another copy's), which marks it as its own.
TEST_F(TLinuxFilesTest, WhatIsNoLeftoverStays) {
    WriteBytes("elsewhere", "the player's");
    fs::create_symlink("elsewhere", "AllSuccess.1.new");
    fs::create_symlink("elsewhere", "AllSuccess.0123456789abcdef.new");
    WriteBytes("Success.2.new", "a save under way");
    const os::TResult<os::TFound> underWay = os::FindFile("Success.2.new");
    ASSERT_FALSE(underWay.error);
    os::TResult<os::TMark> mark =
        os::MarkInUse(underWay.value.place.folder, "Success.2.new", underWay.value.file);
    ASSERT_FALSE(mark.error);
    SaveMinus12();
    {
        const TMoveLog log;  // a recording, which clears what killed saves left
    }
    EXPECT_TRUE(fs::is_symlink("AllSuccess.1.new"));
    EXPECT_TRUE(fs::is_symlink("AllSuccess.0123456789abcdef.new"));
    EXPECT_EQ(ReadBytes("elsewhere"), "the player's");
    EXPECT_EQ(ReadBytes("Success.2.new"), "a save under way");
    os::Close(underWay.value.file);
    {
        const os::TMark letGo = std::move(mark.value);  // the save under way ends
    }
    {
        const TMoveLog log;  // and the next recording clears its file
    }
    EXPECT_FALSE(fs::exists("Success.2.new"));
    fs::remove("AllSuccess.1.new");
    fs::remove("AllSuccess.0123456789abcdef.new");
}

// Where the file system keeps no locks, the game goes on unlocked, as it always did.
TEST_F(TLinuxFilesTest, WhereNoLocksAreKeptTheGameGoesOnUnlocked) {
    for (const int error : {ENOLCK, EOPNOTSUPP}) {
        SCOPED_TRACE(std::strerror(error));
        const std::optional<std::string> message =
            MessageWithCallsFailing({SYS_flock}, error, [] { const TFolderLock lock; });
        if (!message) GTEST_SKIP() << "no system call can be made to fail here";
        EXPECT_EQ(*message, "");
    }
}

// Makes `action` run in a folder that has been removed: its path cannot be had any more.
std::function<void()> InARemovedFolder(std::function<void()> action) {
    return [action] {
        fs::create_directory("removed");
        fs::current_path("removed");
        fs::remove("../removed");
        action();
    };
}

// Each failure tells its own cause, the failed call's error, taken before anything else could
// change it: also where the current folder has been removed, and the lock can name it only as
// ".".
TEST_F(TLinuxFilesTest, EachFailureTellsItsOwnCause) {
    const std::string folder = fs::current_path().string();
    const auto lock = [] { const TFolderLock lock; };
    const auto failing = [](std::vector<long> calls, std::function<void()> action) {
        return [calls, action] { return MessageWithCallsFailing(calls, EIO, action); };
    };
    // Each processor's C library renames with the calls its kernel has.
    const std::vector<long> renames = {
        SYS_renameat2,
#ifdef SYS_renameat
        SYS_renameat,
#endif
#ifdef SYS_rename
        SYS_rename,
#endif
    };
    struct TCase {
        const char* name;
        std::function<std::optional<std::string>()> run;
        std::string file;  // as the message names it
    };
    const TCase cases[] = {
        {"taking the lock", failing({SYS_flock}, lock), folder},
        {"taking the lock in a removed folder", failing({SYS_flock}, InARemovedFolder(lock)), "."},
        {"opening the lock's removed folder",
         [&] { return MessageWithFoldersUnopenable(EIO, InARemovedFolder(lock)); }, "."},
        {"syncing the total", failing({SYS_fsync}, [] { SaveTotal(); }), "AllSuccess"},
        {"keeping the total's bits", failing({SYS_fchmod}, [] { SaveTotal(); }), "AllSuccess"},
        {"renaming the old move log away", failing(renames, [] { TMoveLog log; }), "Success"},
        {"reading the move log",
         failing({SYS_read}, [] { ExportGameLog("a", "b", MoveLogAsItIs()); }), "Success"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartRow();
        WriteBytes("AllSuccess", kSeven);
        WriteBytes("Success", RecordBytes({11}));
        const std::optional<std::string> message = c.run();
        if (!message) GTEST_SKIP() << "no system call can be made to fail here";
        EXPECT_EQ(*message, "I/O error 5 (Input/output error): \"" + c.file + "\"");
    }
}

}  // namespace
