/*
 * Gives each test a temporary folder of its own and checks that no name ending in ".new" stays in
 * it. TFileTest makes the folder in SetUp and drops it in TearDown, with StartRow emptying it
 * between the rows of a table. TFullDiskTest lays a small tmpfs over that folder, so its steps
 * wrap around those of the base class. The free functions read, write and list files for the
 * tests.
 */
#include "file_test.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#ifdef __linux__
#include <sched.h>
#include <sys/mount.h>
#endif

namespace fs = std::filesystem;

void TFileTest::SetUp() {
    temporary_.emplace();
    folder_ = temporary_->Path();
}

void TFileTest::TearDown() {
    // The check comes first, as the folder is gone after the reset.
    ExpectNoTemporaryFile("the test");
    temporary_.reset();
}

void TFileTest::StartRow() {
    ExpectNoTemporaryFile("the row before");
    temporary_->Empty();
}

void TFileTest::ExpectNoTemporaryFile(const char* leftBy) const {
    EXPECT_EQ(TemporaryFiles(folder_), std::vector<std::string>{}) << "left by " << leftBy;
}

void TFullDiskTest::SetUp() {
    TFileTest::SetUp();
#ifdef __linux__
    // Making the mounts private keeps the tmpfs below from spreading to the namespace this process
    // came from.
    if (unshare(CLONE_NEWNS) != 0 ||
        mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        GTEST_SKIP() << "a full disk needs a private mount namespace, which needs root";
    }
    ASSERT_EQ(mount("tmpfs", folder_.c_str(), "tmpfs", 0, ("size=" + size_).c_str()), 0)
        << std::strerror(errno);
    // TearDown runs even when SetUp skips or fails, so this tells it whether there is anything to
    // unmount.
    mounted_ = true;
    fs::current_path(folder_);  // into the new file system, which now covers the folder
#else
    GTEST_SKIP() << "a full disk is made with Linux mount namespaces";
#endif
}

void TFullDiskTest::TearDown() {
#ifdef __linux__
    if (mounted_) {
        ExpectNoTemporaryFile("the test");
        // A file system that is some process's current folder is busy and cannot be unmounted, so
        // step out first. The base TearDown then checks the folder that was underneath.
        fs::current_path(fs::temp_directory_path());
        umount(folder_.c_str());
    }
#endif
    TFileTest::TearDown();
}

void TFullDiskTest::FillDisk() {
    std::FILE* filler = std::fopen("filler", "wb");
    ASSERT_NE(filler, nullptr);
    std::setvbuf(filler, nullptr, _IONBF, 0);  // every write reaches the disk, or fails
    const std::vector<char> block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size()) {
    }
    // Less than a block may still be free when a whole one fails; single bytes take up that rest.
    while (std::fwrite(block.data(), 1, 1, filler) == 1) {
    }
    std::fclose(filler);
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> TemporaryFiles(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // directory_iterator gives no fixed order, so neither do these names; NamesIn sorts its
        // own.
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".new")) names.push_back(name);
    }
    return names;
}

std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> TemporaryNames(const std::vector<std::string>& files, int first,
                                        int last) {
    std::vector<std::string> names;
    for (const std::string& file : files) {
        // Both ends count: {"A", "B"} from 1 to 2 gives A.1.new, A.2.new, B.1.new, B.2.new. A
        // `first` above `last` gives nothing.
        for (int number = first; number <= last; ++number) {
            names.push_back(file + "." + std::to_string(number) + ".new");
        }
    }
    return names;
}
