// The temporary files' names that something no save may remove holds (here folders, which any
// system has; other users' files and links are in other_users_test.cpp): the game still plays,
// records and exports, under names no one could foresee, and leaves what holds them as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "file_test.h"
#include "whole_game.h"

namespace fs = std::filesystem;

namespace {

using TTemporaryNamesTest = TFileTest;

TEST_F(TTemporaryNamesTest, NamesThatNoSaveMayTakeKeepNoGameFromPlaying) {
    const std::vector<std::string> files = {"AllSuccess", "Success", "Kvadrel.txt"};
    struct TCase {
        const char* name;
        std::vector<std::string> held;
    };
    const TCase cases[] = {
        {"the first name of each file", TemporaryNames(files, 1, 1)},
        {"all eight of each file", TemporaryNames(files, 1, 8)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartRow();
        for (const std::string& name : c.held) fs::create_directory(name);
        EXPECT_EQ(MessageOf(PlayRecordAndExport), "");
        ExpectTheGamesFiles();
        std::vector<std::string> expected = c.held;
        expected.insert(expected.end(), files.begin(), files.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(NamesIn(), expected);
        for (const std::string& name : c.held) fs::remove(name);  // put here on purpose
    }
}

}  // namespace
