// What only Windows shows of the game's files: other programs holding them open, what the
// player set on a file, Windows' own links, and names longer than MAX_PATH.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "copy_holding_the_lock.h"
#include "file_test.h"
#include "folder_lock.h"
#include "game_log.h"
#include "move_log.h"
#include "move_log_as_it_is.h"
#include "scripted_bits.h"
#include "thirty_six_moves.h"
#include "total.h"
#include "total_file.h"
#include "walk.h"

namespace fs = std::filesystem;

namespace {

using TWindowsFilesTest = TFileTest;

const std::string kSeven = RecordBytes({7});
const std::string kMinus12 = RecordBytes({-12});

// Another program's handle on a file, as a virus scanner, an indexer or a backup tool holds
// one, sharing the file as `share` says.
class THeldFile {
public:
    THeldFile(const wchar_t* name, DWORD share)
        : file_(CreateFileW(name, GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr)) {}
    ~THeldFile() { LetGo(); }
    THeldFile(const THeldFile&) = delete;
    THeldFile& operator=(const THeldFile&) = delete;

    bool Held() const { return file_ != INVALID_HANDLE_VALUE; }
    void LetGo() {
        if (Held()) CloseHandle(file_);
        file_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE file_;
};

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

void SaveMinus12() {
    TotalLost = -12;
    SaveTotal();
}

void RecordThirtySixMoves() {
    TScriptedBits bits({thirty_six_moves::kWord}, kAllLost);
    TMoveLog log;
    PlayWalk(bits, thirty_six_moves::kStake, thirty_six_moves::kGuess, TWalkLimits{}, &log);
    log.Close();
}

void ExportAB() { ExportGameLog("a", "b", MoveLogAsItIs()); }

// One of the game's files, what it holds before, the operation that writes it and what it
// holds after.
struct TFileCase {
    const char* name;
    const wchar_t* file;
    std::string before;
    void (*operation)();
    std::string after;
};

std::vector<TFileCase> FileCases() {
    const std::string counts = RecordBytes(thirty_six_moves::Counts());
    return {
        {"the total", L"AllSuccess", kSeven, SaveMinus12, kMinus12},
        {"the move log", L"Success", RecordBytes({1, 2, 3}), RecordThirtySixMoves, counts},
        {"the game log", L"Kvadrel.txt", "the last game", ExportAB,
         "a\r\nb\r\n" + PlainRecordLines(thirty_six_moves::Counts()) + "a\r\nb\r\n"},
    };
}

void Prepare(const TFileCase& c) {
    WriteBytes(c.file, c.before);
    // The game log is made from a move log.
    if (std::wstring(c.file) == L"Kvadrel.txt") {
        WriteBytes("Success", RecordBytes(thirty_six_moves::Counts()));
    }
}

TEST_F(TWindowsFilesTest, AFileAnotherProgramHoldsSharingIsWrittenAtOnce) {
    for (const TFileCase& c : FileCases()) {
        SCOPED_TRACE(c.name);
        StartRow();
        Prepare(c);
        const THeldFile held(c.file, kShareAll);
        ASSERT_TRUE(held.Held());
        EXPECT_EQ(MessageOf(c.operation), "");
        EXPECT_EQ(ReadBytes(c.file), c.after);
    }
}

// A program that shares the file with no one, for a moment: the game waits for it.
TEST_F(TWindowsFilesTest, AFileAnotherProgramHoldsForAMomentIsWaitedFor) {
    for (const TFileCase& c : FileCases()) {
        SCOPED_TRACE(c.name);
        StartRow();
        Prepare(c);
        THeldFile held(c.file, 0);
        ASSERT_TRUE(held.Held());
        std::thread letGo([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            held.LetGo();
        });
        EXPECT_EQ(MessageOf(c.operation), "");
        letGo.join();
        EXPECT_EQ(ReadBytes(c.file), c.after);
    }
}

// Held for good, the file is reported, and it stays as it was.
TEST_F(TWindowsFilesTest, AFileAnotherProgramKeepsHoldingIsReported) {
    WriteBytes("AllSuccess", kSeven);
    {
        const THeldFile held(L"AllSuccess", 0);
        ASSERT_TRUE(held.Held());
        EXPECT_EQ(MessageOf(SaveMinus12), "File access denied: \"AllSuccess\"");
    }
    EXPECT_EQ(ReadBytes("AllSuccess"), kSeven);
}

// Attributes the player set stay on the file a save replaces.
TEST_F(TWindowsFilesTest, ASaveKeepsTheFilesAttributes) {
    for (const TFileCase& c : FileCases()) {
        SCOPED_TRACE(c.name);
        StartRow();
        Prepare(c);
        constexpr DWORD kSet = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
        ASSERT_TRUE(SetFileAttributesW(c.file, kSet));
        EXPECT_EQ(MessageOf(c.operation), "");
        EXPECT_EQ(ReadBytes(c.file), c.after);
        EXPECT_EQ(GetFileAttributesW(c.file) & kSet, kSet);
    }
}

// A folder whose files' names fit MAX_PATH but whose temporary files' names do not.
TEST_F(TWindowsFilesTest, AFolderNearlyAsLongAsWindowsOldestLimit) {
    const std::size_t room = MAX_PATH - 1 - std::string("\\Kvadrel.txt").size();
    const std::size_t length = fs::absolute(".").native().size();
    ASSERT_LT(length + 2, room);
    const std::wstring name(room - length - 1, L'd');
    ASSERT_TRUE(CreateDirectoryW(name.c_str(), nullptr));
    ASSERT_TRUE(SetCurrentDirectoryW(name.c_str()));
    EXPECT_EQ(MessageOf([] {
                  LoadTotal();
                  SaveMinus12();
                  RecordThirtySixMoves();
                  ExportAB();
              }),
              "");
    EXPECT_EQ(ReadBytes("AllSuccess"), kMinus12);
    EXPECT_EQ(ReadBytes("Success"), RecordBytes(thirty_six_moves::Counts()));
    EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
    fs::current_path(folder_);
}

// Two spellings of one folder, here the letter case of Cyrillic letters, are one folder to the
// lock, as a mapped drive and its network path, a substituted drive or a short name are.
TEST_F(TWindowsFilesTest, TwoSpellingsOfAFolderShareItsLock) {
    fs::create_directory(u8"Папка");
    fs::current_path(u8"Папка");
    TCopyHoldingTheLock otherCopy;
    fs::current_path(folder_ / u8"ПАПКА");
    EXPECT_EQ(MessageOf([] { const TFolderLock lock(std::chrono::milliseconds(100)); }),
              kFolderLockBusy);
    EXPECT_EQ(otherCopy.Release(), 0);
    fs::current_path(folder_);
}

// A link the player made stays a link; the file it leads to is what is saved.
TEST_F(TWindowsFilesTest, ALinkStaysALink) {
    fs::create_directory("elsewhere");
    WriteBytes("elsewhere/total", kSeven);
    const auto isLink = [] {
        const DWORD attributes = GetFileAttributesW(L"AllSuccess");
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
    };
    // Wine 8 says it made the link and makes none.
    if (!CreateSymbolicLinkW(L"AllSuccess", L"elsewhere\\total",
                             SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) ||
        !isLink()) {
        GTEST_SKIP() << "this Windows makes no symbolic links for this user";
    }
    EXPECT_EQ(MessageOf(SaveMinus12), "");
    EXPECT_TRUE(isLink());
    EXPECT_EQ(ReadBytes("elsewhere/total"), kMinus12);
    EXPECT_EQ(TemporaryFiles("elsewhere"), std::vector<std::string>{});
}

}  // namespace
