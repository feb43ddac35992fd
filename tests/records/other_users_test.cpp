// What another user of the machine can do where the player plays in a shared folder (one all
// may write, with the sticky bit: /tmp, a shared folder): plant links by the game's names at any
// moment, give a file of the player's another name there, take the names of the temporary
// files. Whatever they do, the player's file elsewhere keeps its bytes, nothing is read through
// another's link, and nothing another user holds keeps the game from playing. The player is
// kOtherUser, the other user kThirdUser; the moment between the game's look at a name and its
// write is made exact by holding the game's system call there (held_call.h).
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "another_user.h"
#include "child_process.h"
#include "file_error.h"
#include "file_test.h"
#include "game_log.h"
#include "held_call.h"
#include "move_log.h"
#include "move_log_as_it_is.h"
#include "scripted_bits.h"
#include "total.h"
#include "total_file.h"
#include "walk.h"
#include "whole_game.h"

namespace fs = std::filesystem;

namespace {

const std::string kPlayers = "the player's own file, elsewhere";
const std::string kOthers = "the other user's";
// The player's file that the other user's links lead to.
const fs::path kPlayersFile = "players/file";

// Linux's own rule for links in shared folders, which a test cannot set for itself alone (it
// is one for the whole machine): the game's is the same, whichever is set.
std::string ProtectedSymlinks() {
    std::ifstream setting("/proc/sys/fs/protected_symlinks");
    std::string value;
    setting >> value;
    return "protected_symlinks=" + value;
}

class TOtherUsersTest : public TFileTest {
protected:
    void SetUp() override {
        TFileTest::SetUp();
        if (geteuid() != 0) GTEST_SKIP() << "only an administrator can act as two other users";
        StartRow();
    }

    // Empties the folder, shares it, and gives the player a file elsewhere, of their own.
    void StartRow() {
        TFileTest::StartRow();
        fs::permissions(folder_, fs::perms(01777));
        As(kOtherUser, [] {
            fs::create_directory(kPlayersFile.parent_path());
            WriteBytes(kPlayersFile, kPlayers);
            fs::permissions(kPlayersFile, fs::perms(0600));
        });
    }

    // Runs `body` as `user`, which must not fail.
    static void As(uid_t user, const std::function<void()>& body) {
        EXPECT_EQ(MessageAsUser(user, body), "");
    }
};

// What the kernel tells of a file: whether it was opened (IN_OPEN) or read (IN_ACCESS).
class TWatchedFile {
public:
    explicit TWatchedFile(const fs::path& path) : watch_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        inotify_add_watch(watch_, path.c_str(), IN_OPEN | IN_ACCESS);
    }
    TWatchedFile(const TWatchedFile&) = delete;
    TWatchedFile& operator=(const TWatchedFile&) = delete;
    ~TWatchedFile() { close(watch_); }

    // What was done to it since it was watched, by anyone.
    std::uint32_t Done() const {
        alignas(inotify_event) char events[4096];
        std::uint32_t done = 0;
        for (ssize_t read; (read = ::read(watch_, events, sizeof events)) > 0;) {
            for (const char* at = events; at < events + read;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                done |= event->mask;
                at += sizeof(inotify_event) + event->len;
            }
        }
        return done & (IN_OPEN | IN_ACCESS);
    }

private:
    int watch_;
};

void SaveATotal() {
    TotalLost = 3;
    SaveTotal();
}

void RecordAGame() {
    TScriptedBits bits({kAllLost}, kAllLost);
    TMoveLog log;
    PlayWalk(bits, 10, 1, TWalkLimits{}, &log);
    log.Close();
}

void ExportTheLog() { ExportGameLog("a", "b", MoveLogAsItIs()); }

// The other user's link by the name `file`, to the player's file, in place of their own file of
// that name, if any.
std::function<void()> PlantALink(const std::string& file) {
    return [file] {
        fs::remove(file);
        fs::create_symlink(kPlayersFile, file);
    };
}

std::string Refused(const std::string& file) {
    return std::string(kAnotherUsersLink) + ": \"" + file + "\"";
}

// The other user plants a link to the player's file by one of the game's names exactly between
// the game's look at the name and its write, on every way the game has to write a file that a
// rename cannot replace: the rename into place refused (the sticky bit keeps the player from
// replacing the other's link), a folder that takes no new file (written in place), a folder
// whose sticky bit keeps the old move log from being renamed away. The game never writes
// through the link, and tells the player why.
TEST_F(TOtherUsersTest, ALinkPlantedWhileTheGameSavesIsNeverWrittenThrough) {
    using TKind = THeldCall::TKind;
    struct TCase {
        const char* name;
        std::string file;
        THeldCall plantedAt;
        bool othersFileThere;  // the other user's own file has the name when the game begins
        bool refuseNewFiles;
        void (*play)();
        // Instead of a link, the other user puts another file of theirs in place of their own:
        // no link, but no longer the file found either, so it is not written.
        bool anotherFile = false;
    };
    const TCase cases[] = {
        {"the total, its rename refused",
         "AllSuccess",
         {TKind::kRenamingTo, "AllSuccess"},
         false,
         false,
         SaveATotal},
        {"the total, its rename over the other's file refused",
         "AllSuccess",
         {TKind::kRenamingTo, "AllSuccess"},
         true,
         false,
         SaveATotal},
        {"the total, its rename over the other's file refused, another of theirs taking its name",
         "AllSuccess",
         {TKind::kRenamingTo, "AllSuccess"},
         true,
         false,
         SaveATotal,
         true},
        {"the total, in place",
         "AllSuccess",
         {TKind::kOpening, "AllSuccess"},
         true,
         true,
         SaveATotal},
        {"the move log, its rename refused",
         "Success",
         {TKind::kRenamingTo, "Success"},
         false,
         false,
         RecordAGame},
        {"the move log, in place",
         "Success",
         {TKind::kOpening, "Success"},
         true,
         true,
         RecordAGame},
        {"the move log, the other's old log not renamed away",
         "Success",
         {TKind::kOpening, "Success", 2},
         true,
         false,
         RecordAGame},
        {"the game log, its rename refused",
         "Kvadrel.txt",
         {TKind::kRenamingTo, "Kvadrel.txt"},
         false,
         false,
         ExportTheLog},
        {"the game log, its rename over the other's file refused",
         "Kvadrel.txt",
         {TKind::kRenamingTo, "Kvadrel.txt"},
         true,
         false,
         ExportTheLog},
        {"the game log, in place",
         "Kvadrel.txt",
         {TKind::kOpening, "Kvadrel.txt"},
         true,
         true,
         ExportTheLog},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << ", " << ProtectedSymlinks());
        StartRow();
        if (c.file != "Success" || !c.othersFileThere) {
            As(kOtherUser, [] { WriteBytes("Success", RecordBytes({11})); });
        }
        if (c.othersFileThere) {
            As(kThirdUser, [&] {
                WriteBytes(c.file, kOthers);
                fs::permissions(c.file, fs::perms(0666));  // the player may write it
            });
        }
        const std::string another = "another file of the other user's";
        const auto plant = [&] {
            if (!c.anotherFile) return As(kThirdUser, PlantALink(c.file));
            As(kThirdUser, [&] {
                fs::remove(c.file);
                WriteBytes(c.file, another);
                fs::permissions(c.file, fs::perms(0666));
            });
        };
        const std::optional<THeldRun> run =
            RunWithACallHeld(kOtherUser, c.plantedAt, c.refuseNewFiles, plant, c.play);
        if (!run) GTEST_SKIP() << "no system call can be held here";
        EXPECT_TRUE(run->held) << "the game made no such call";
        EXPECT_EQ(run->message,
                  c.anotherFile ? FileMessage(c.file, kFileReplacedMeanwhile) : Refused(c.file));
        EXPECT_EQ(ReadBytes(kPlayersFile), kPlayers);
        if (c.anotherFile) {
            EXPECT_EQ(ReadBytes(c.file), another);
        } else {
            EXPECT_TRUE(fs::is_symlink(c.file));
        }
    }
}

// The total is loaded through no link another user may have planted, symbolic or hard (Linux
// lets anyone make a hard link to a file they cannot read where protected_hardlinks is 0: the
// administrator makes it here, as such a user could), whenever it is planted. Nothing is read
// from the file it leads to: the game's own message says why.
TEST_F(TOtherUsersTest, TheTotalIsNeverReadThroughAnotherUsersLink) {
    using TKind = THeldCall::TKind;
    const auto plantAHardLink = [] {
        fs::remove("AllSuccess");
        fs::create_hard_link(kPlayersFile, "AllSuccess");
    };
    const std::string otherNames = std::string(kFileWithOtherNames) + ": \"AllSuccess\"";
    struct TCase {
        const char* name;
        std::function<void()> plant;
        bool planting = false;  // between the game's look at the name and its opening
        std::string message;
        std::uint32_t notDone;  // what the player's file never sees
    };
    const TCase cases[] = {
        {"a symbolic link, planted before", [] { As(kThirdUser, PlantALink("AllSuccess")); }, false,
         Refused("AllSuccess"), IN_OPEN | IN_ACCESS},
        {"a symbolic link, planted while the game looks",
         [] { As(kThirdUser, PlantALink("AllSuccess")); }, true, Refused("AllSuccess"),
         IN_OPEN | IN_ACCESS},
        {"a hard link, planted before", plantAHardLink, false, otherNames, IN_ACCESS},
        {"a hard link, planted while the game looks", plantAHardLink, true, otherNames, IN_ACCESS},
    };
    const auto load = [] {
        TotalLost = 5;
        LoadTotal();
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << ", " << ProtectedSymlinks());
        StartRow();
        As(kThirdUser, [] {
            WriteBytes("AllSuccess", RecordBytes({7}));
            fs::permissions("AllSuccess", fs::perms(0666));
        });
        const TWatchedFile players(kPlayersFile);
        std::optional<std::string> message;
        if (c.planting) {
            const std::optional<THeldRun> run =
                RunWithACallHeld(kOtherUser, {TKind::kOpening, "AllSuccess"}, false, c.plant, load);
            if (!run) GTEST_SKIP() << "no system call can be held here";
            EXPECT_TRUE(run->held) << "the game made no such call";
            message = run->message;
        } else {
            c.plant();
            message = MessageAsUser(kOtherUser, load);
        }
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(players.Done() & c.notDone, 0u);
        EXPECT_EQ(ReadBytes(kPlayersFile), kPlayers);
    }
}

// Another user holds temporary names of the game's files, as files of their own the player may
// even write, or as links to the player's file: the game plays, records and exports all the
// same, under names no one could foresee, and leaves what the other user holds as it was. The
// player's own leftovers there are removed as ever.
TEST_F(TOtherUsersTest, TemporaryNamesAnotherUserHoldsKeepNoGameFromPlaying) {
    const std::vector<std::string> total = {"AllSuccess"};
    const std::vector<std::string> all = {"AllSuccess", "Success", "Kvadrel.txt"};
    struct TCase {
        const char* name;
        std::vector<std::string> held;
        bool asLinks = false;
        std::vector<std::string> playersLeftovers = {};
    };
    const TCase cases[] = {
        {"one name of each file", TemporaryNames(all, 1, 1)},
        {"all eight of the total", TemporaryNames(total, 1, 8)},
        {"all eight of the move log", TemporaryNames({"Success"}, 1, 8)},
        {"all eight of the game log", TemporaryNames({"Kvadrel.txt"}, 1, 8)},
        {"all 24", TemporaryNames(all, 1, 8)},
        {"all 24, as links to the player's file", TemporaryNames(all, 1, 8), true},
        {"half of them, and the player's leftovers the other half",
         TemporaryNames(all, 1, 4),
         false,
         {"AllSuccess.5.new", "Success.8.new", "Kvadrel.txt.6.new",
          "AllSuccess.0123456789abcdef.new", "Success.fedcba9876543210.new"}},
    };
    const mode_t mask = umask(0);
    umask(mask);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartRow();
        As(kThirdUser, [&] {
            for (const std::string& name : c.held) {
                if (c.asLinks) {
                    fs::create_symlink(kPlayersFile, name);
                } else {
                    WriteBytes(name, kOthers);
                    fs::permissions(name, fs::perms(0666));
                }
            }
        });
        As(kOtherUser, [&] {
            for (const std::string& name : c.playersLeftovers) WriteBytes(name, "left");
        });

        EXPECT_EQ(MessageAsUser(kOtherUser, PlayRecordAndExport), "");
        ExpectTheGamesFiles();
        EXPECT_EQ(fs::status("AllSuccess").permissions(), fs::perms(0666 & ~mask));
        EXPECT_EQ(ReadBytes(kPlayersFile), kPlayers);
        std::vector<std::string> expected = c.held;
        for (const char* name : {"AllSuccess", "Kvadrel.txt", "Success", "players"}) {
            expected.emplace_back(name);
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(NamesIn(), expected);
        for (const std::string& name : c.held) {
            struct stat status = {};
            ASSERT_EQ(lstat(name.c_str(), &status), 0);
            EXPECT_EQ(status.st_uid, kThirdUser) << name;
            EXPECT_EQ(c.asLinks ? fs::read_symlink(name).string() : ReadBytes(name),
                      c.asLinks ? kPlayersFile.string() : kOthers)
                << name;
            fs::remove(name);  // so that the fixture finds no temporary file
        }
    }
}

// Nor does a save remove another user's file of a temporary name where the player could: an
// administrator playing in a folder of their own.
TEST_F(TOtherUsersTest, AnotherUsersFileOfATemporaryNameStays) {
    fs::permissions(folder_, fs::perms(0755));
    for (const char* name : {"AllSuccess.1.new", "AllSuccess.0123456789abcdef.new"}) {
        WriteBytes(name, kOthers);
        ASSERT_EQ(chown(name, kThirdUser, kThirdUser), 0);
    }
    SaveATotal();
    EXPECT_EQ(ReadBytes("AllSuccess"), RecordBytes({3}));
    for (const char* name : {"AllSuccess.1.new", "AllSuccess.0123456789abcdef.new"}) {
        EXPECT_EQ(ReadBytes(name), kOthers) << name;
        fs::remove(name);
    }
}

}  // namespace
