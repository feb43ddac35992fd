// The game's three files in folders a player's desktop may hold: one deeper than any path the
// system takes whole, one the player may write and enter but not read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "another_user.h"
#include "file_test.h"
#include "whole_game.h"

namespace fs = std::filesystem;

namespace {

using TFoldersTest = TFileTest;

// 24 folders of 250 bytes each: their path is longer than PATH_MAX, so only names relative to
// the current folder reach the files.
TEST_F(TFoldersTest, AFolderDeeperThanAnyWholePath) {
    const std::string level(250, 'd');
    constexpr int kLevels = 24;
    static_assert(kLevels * 251 > PATH_MAX);
    for (int i = 0; i < kLevels; ++i) {
        fs::create_directory(level);
        ASSERT_EQ(chdir(level.c_str()), 0);
    }
    EXPECT_EQ(MessageOf(PlayRecordAndExport), "");
    ExpectTheGamesFiles();
    // The fixture cannot remove a tree this deep whole: it goes level by level, from below.
    for (int i = 0; i < kLevels; ++i) {
        for (const char* file : {"AllSuccess", "Success", "Kvadrel.txt"}) fs::remove(file);
        ASSERT_EQ(chdir(".."), 0);
        fs::remove(level);
    }
}

// The lock cannot open such a folder to lock it, nor can the saves to sync it.
TEST_F(TFoldersTest, AFolderThePlayerMayWriteButNotRead) {
    fs::permissions(folder_, fs::perms(0733));
    const auto message = MessageAsAnotherUser(PlayRecordAndExport);
    if (!message) GTEST_SKIP() << "only an administrator can act as another user";
    EXPECT_EQ(*message, "");
    ExpectTheGamesFiles();
}

// Nor can it list the folder: the temporary files that killed saves left there are found by
// their names, and removed.
TEST_F(TFoldersTest, LeftoversInAFolderThePlayerCannotList) {
    fs::permissions(folder_, fs::perms(0733));
    const auto message = MessageAsAnotherUser([] {
        for (const char* name : {"AllSuccess.1.new", "Success.1.new", "Success.2.new",
                                 "Kvadrel.txt.1.new", "Kvadrel.txt.8.new"}) {
            WriteBytes(name, "left by a killed save");
        }
        PlayRecordAndExport();
    });
    if (!message) GTEST_SKIP() << "only an administrator can act as another user";
    EXPECT_EQ(*message, "");
    EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
    ExpectTheGamesFiles();
}

}  // namespace
