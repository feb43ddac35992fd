#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// Each test of the game's files runs in a fresh temporary folder made the current directory,
// since the game's files are relative to it.
class TFileTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path folder_;

private:
    std::filesystem::path previous_;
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

// The bytes of the game's record files: each count a 32-bit little-endian record.
std::string RecordBytes(std::initializer_list<std::int32_t> counts);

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

// The names in the current folder that end in ".new": the replacing saves' temporary files.
std::vector<std::string> TemporaryFiles();
