// A power cut right after a recorded game, emulated: the game plays on an ext4 file system in an
// image file, and the image is copied the moment the game is recorded, so the copy holds what
// had reached the disk and loses what was still in memory, as a cut would; mounting the copy
// replays its journal. Needs root (a mount namespace, loop devices) and mkfs.ext4; others skip.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "emulator.h"
#include "file_test.h"
#include "move_log.h"
#include "scripted_bits.h"
#include "walk.h"

namespace fs = std::filesystem;

namespace {

// Records a game of `moves` moves that loses and wins in turn from `stake`, so that two games of
// different stakes have no count in common, and gives the log's bytes.
std::string RecordAGame(std::int32_t stake, std::int32_t moves) {
    TScriptedBits bits({}, kLostWon);
    TMoveLog log;
    PlayWalk(bits, stake, 1, TWalkLimits{moves}, &log);
    log.Close();
    return ReadBytes(MoveLogFileName);
}

class TPowerCutTest : public TFileTest {
protected:
    void SetUp() override {
        TFileTest::SetUp();
        if (!EmulatorWords().empty()) GTEST_SKIP() << "the image is mounted by this machine";
        if (unshare(CLONE_NEWNS) != 0 ||
            mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            GTEST_SKIP() << "an image is mounted in a private mount namespace, which needs root";
        }
        fs::create_directory("disk");
        if (!Run("truncate -s 256M disk.img && mkfs.ext4 -q disk.img") || !Mount("disk.img")) {
            GTEST_SKIP() << "no ext4 image can be made and mounted here";
        }
    }

    static bool Run(const std::string& command) {
        return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
    }
    bool Mount(const std::string& image) {
        mounted_ = Run("mount -o loop " + image + " disk");
        return mounted_;
    }
    void Unmount() {
        fs::current_path(folder_);
        if (!mounted_) return;
        mounted_ = false;
        ASSERT_EQ(umount("disk"), 0);
    }
    void TearDown() override {
        Unmount();
        TFileTest::TearDown();
    }

    bool mounted_ = false;
};

// Two games recorded, the second longer, and the power cut at once: Success holds the second
// game's whole log, or the first's, and never a mix of the two or a log followed by zeros.
TEST_F(TPowerCutTest, TheMoveLogIsOneGamesWholeLog) {
    const fs::path games = folder_ / "games";
    fs::create_directory(games);
    fs::current_path(games);
    const std::string first = RecordAGame(10, MaxLoggedMoves / 4);
    const std::string second = RecordAGame(100, MaxLoggedMoves);
    fs::remove(MoveLogFileName);

    for (int cut = 1; cut <= 3; ++cut) {
        SCOPED_TRACE(testing::Message() << "power cut " << cut);
        fs::current_path(folder_ / "disk");
        RecordAGame(10, MaxLoggedMoves / 4);
        RecordAGame(100, MaxLoggedMoves);
        fs::copy_file(folder_ / "disk.img", folder_ / "cut.img",
                      fs::copy_options::overwrite_existing);
        Unmount();
        ASSERT_TRUE(Mount("cut.img"));
        const std::string log = ReadBytes(folder_ / "disk" / MoveLogFileName);
        EXPECT_TRUE(log == second || log == first) << log.size() << " bytes";
        Unmount();
        ASSERT_TRUE(Mount("disk.img"));
    }
}

}  // namespace
