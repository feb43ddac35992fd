#pragma once

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "record_bytes.h"
#include "temporary_folder.h"

// Each test of the game's files runs in a fresh temporary folder made the current directory,
// since the game's files are relative to it. Whatever the test does, no replacing save may
// leave its temporary file behind: the tear-down checks that, and so does each new row.
class TFileTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // For a table of cases sharing the test: checks that the row before left no temporary
    // file, then empties the folder, so that each row starts as the test did.
    void StartRow();

    // Checks the test's folder.
    void ExpectNoTemporaryFile(const char* leftBy) const;

    std::filesystem::path folder_;

private:
    std::optional<TTemporaryFolder> temporary_;
};

// A folder on a small file system of its own, which the test may fill before it acts. It needs
// a private mount namespace, which only root may make; others skip, saying so.
class TFullDiskTest : public TFileTest {
protected:
    // A file system of `size`, as mount's "size=" takes it: "256k", "14m".
    explicit TFullDiskTest(std::string size = "256k") : size_(std::move(size)) {}

    void SetUp() override;
    void TearDown() override;

    // Takes all the space that is left.
    void FillDisk();

private:
    std::string size_;
    bool mounted_ = false;
};

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

// What `action` threw, as the player would read it; "" when it threw nothing.
template <class Action>
std::string MessageOf(Action&& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

// The names in `folder` that end in ".new": the replacing saves' temporary files.
std::vector<std::string> TemporaryFiles(const std::filesystem::path& folder = ".");

// All the names in `folder`, in order.
std::vector<std::string> NamesIn(const std::filesystem::path& folder = ".");

// The fixed temporary names of each of `files`, from number `first` to `last`:
// "AllSuccess.1.new" ...
std::vector<std::string> TemporaryNames(const std::vector<std::string>& files, int first, int last);
