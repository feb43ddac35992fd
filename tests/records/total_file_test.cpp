#include "total_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "file_error.h"
#include "file_test.h"
#include "total.h"

namespace fs = std::filesystem;

namespace {

const std::string kZero("\0\0\0\0", 4);
const std::string kMinus12("\xF4\xFF\xFF\xFF", 4);
const std::string kSeven("\x07\0\0\0", 4);

using TTotalFileTest = TFileTest;

// What is in place of "AllSuccess" before a test.
struct TBefore {
    enum TKind { kNothing, kFile, kReadOnlyFile, kDirectory } kind = kNothing;
    std::string bytes;
};

const TBefore kNothing{};
const TBefore kDirectory{TBefore::kDirectory, ""};
TBefore File(std::string bytes) { return {TBefore::kFile, std::move(bytes)}; }
TBefore ReadOnlyFile(std::string bytes) { return {TBefore::kReadOnlyFile, std::move(bytes)}; }

void Prepare(const TBefore& before) {
    fs::remove_all("AllSuccess");
    if (before.kind == TBefore::kDirectory) fs::create_directory("AllSuccess");
    if (before.kind == TBefore::kFile || before.kind == TBefore::kReadOnlyFile) {
        WriteBytes("AllSuccess", before.bytes);
    }
    if (before.kind == TBefore::kReadOnlyFile) {
        fs::permissions("AllSuccess", fs::perms::owner_read | fs::perms::group_read);
    }
}

// A directory stays a directory; otherwise the file must hold `bytes`.
void ExpectAfter(const TBefore& before, const std::string& bytes) {
    if (before.kind == TBefore::kDirectory) {
        EXPECT_TRUE(fs::is_directory("AllSuccess"));
    } else {
        EXPECT_EQ(ReadBytes("AllSuccess"), bytes);
    }
    EXPECT_FALSE(fs::exists("AllSuccess.new"));
}

std::string MessageOf(void (*operation)()) {
    try {
        operation();
    } catch (const TFileError& error) {
        return error.what();
    }
    return "";
}

struct TLoadCase {
    const char* name;
    TBefore before;
    std::int32_t totalBefore;
    std::string message;  // empty: no error
    std::int32_t totalAfter;
    std::string bytesAfter;
};

TEST_F(TTotalFileTest, Load) {
    const TLoadCase cases[] = {
        {"first start creates the file holding 0", kNothing, 0, "", 0, kZero},
        {"a missing file is created holding the total in memory", kNothing, 7, "", 7, kSeven},
        {"a total of -12", File(kMinus12), 0, "", -12, kMinus12},
        {"bytes after the first four are ignored", File(kMinus12 + kSeven), 0, "", -12,
         kMinus12 + kSeven},
        {"an empty file", File(""), 5, "Read beyond end of file: \"AllSuccess\"", 5, ""},
        {"three bytes", File("\1\2\3"), 5, "Read beyond end of file: \"AllSuccess\"", 5, "\1\2\3"},
        {"a directory in its place", kDirectory, 5, "File access denied: \"AllSuccess\"", 5, ""},
        {"a read-only file", ReadOnlyFile(kMinus12), 5, "File access denied: \"AllSuccess\"", 5,
         kMinus12},
    };
    for (const TLoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare(c.before);
        TotalLost = c.totalBefore;
        EXPECT_EQ(MessageOf(LoadTotal), c.message);
        EXPECT_EQ(TotalLost, c.totalAfter);
        ExpectAfter(c.before, c.bytesAfter);
    }
}

struct TSaveCase {
    const char* name;
    TBefore before;
    std::string message;
    std::string bytesAfter;
};

TEST_F(TTotalFileTest, Save) {
    const TSaveCase cases[] = {
        {"a new file", kNothing, "", kMinus12},
        {"an eight-byte file becomes four", File(kZero + kSeven), "", kMinus12},
        {"a directory in its place", kDirectory, "File access denied: \"AllSuccess\"", ""},
        {"a read-only file", ReadOnlyFile(kSeven), "File access denied: \"AllSuccess\"", kSeven},
    };
    for (const TSaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare(c.before);
        TotalLost = -12;
        EXPECT_EQ(MessageOf(SaveTotal), c.message);
        ExpectAfter(c.before, c.bytesAfter);
    }
}

TEST_F(TTotalFileTest, RoundTrip) {
    TotalLost = -12;
    SaveTotal();
    TotalLost = 0;
    LoadTotal();
    EXPECT_EQ(TotalLost, -12);
}

using TTotalFileFullDiskTest = TFullDiskTest;

TEST_F(TTotalFileFullDiskTest, AFailedSaveKeepsTheOldTotal) {
    WriteBytes("AllSuccess", kSeven);
    FillDisk();
    TotalLost = -12;
    EXPECT_EQ(MessageOf(SaveTotal), "Disk full: \"AllSuccess\"");
    EXPECT_EQ(ReadBytes("AllSuccess"), kSeven);
    EXPECT_FALSE(fs::exists("AllSuccess.new"));
}

}  // namespace
