#include "total_lock.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "file_error.h"
#include "file_replacement.h"
#include "game_log.h"
#include "move_log.h"
#include "total_file.h"

#ifdef _WIN32
#include "windows_files.h"
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {

// How often a waiting copy looks again: often enough that it finds the lock in a copy's pause
// between two games.
constexpr std::chrono::milliseconds kRetryPause{2};
// How long a copy that let go of the lock leaves it to others before it takes it again: a
// waiting copy looks several times in that while, and a player cannot start a game sooner.
constexpr std::chrono::milliseconds kTurnForOthers{10};

std::chrono::steady_clock::time_point letGoAt;  // when this program last let go of the lock

[[noreturn]] void ThrowBusy() { throw std::runtime_error(kTotalLockBusy); }

void Pause(const std::function<void()>& whileWaiting) {
    if (whileWaiting) whileWaiting();
    std::this_thread::sleep_for(kRetryPause);
}

void LeaveOthersTheirTurn(const std::function<void()>& whileWaiting) {
    while (std::chrono::steady_clock::now() < letGoAt + kTurnForOthers) Pause(whileWaiting);
}

void RemoveWhatKilledSavesLeft() {
    RemoveLeftoverTemporaryFiles({TotalFileName, MoveLogFileName, GameLogFileName});
}

}  // namespace

#ifdef _WIN32

namespace {

// The folder's identity whatever its spelling (a mapped drive or its network path, a substituted
// drive, a short name, the letter case of any alphabet): its volume's serial number and its
// file index.
std::wstring FolderIdentity() {
    const HANDLE folder = CreateFileW(L".", FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE) ThrowFileError(".", LastWindowsError());
    BY_HANDLE_FILE_INFORMATION information{};
    const BOOL known = GetFileInformationByHandle(folder, &information);
    const std::error_code error = LastWindowsError();
    CloseHandle(folder);
    if (!known) ThrowFileError(".", error);
    const std::uint64_t index =
        (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow;
    return std::to_wstring(information.dwVolumeSerialNumber) + L"-" + std::to_wstring(index);
}

}  // namespace

// Windows locks no folder, so the lock is a mutex named after the folder's identity, shared by
// the programs of the player's session.
TTotalLock::TTotalLock(std::chrono::milliseconds wait, const std::function<void()>& whileWaiting) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    LeaveOthersTheirTurn(whileWaiting);
    const std::wstring name = L"Local\\Brosvel-" + FolderIdentity();
    mutex_ = CreateMutexW(nullptr, FALSE, name.c_str());
    if (!mutex_) ThrowFileError(".", LastWindowsError());
    for (;;) {
        const DWORD waited = WaitForSingleObject(mutex_, 0);
        if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) break;
        if (std::chrono::steady_clock::now() >= deadline) {
            CloseHandle(mutex_);
            ThrowBusy();
        }
        Pause(whileWaiting);
    }
    RemoveWhatKilledSavesLeft();
}

TTotalLock::~TTotalLock() {
    ReleaseMutex(mutex_);
    CloseHandle(mutex_);
    letGoAt = std::chrono::steady_clock::now();
}

#else

TTotalLock::TTotalLock(std::chrono::milliseconds wait, const std::function<void()>& whileWaiting) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    LeaveOthersTheirTurn(whileWaiting);
    errno = 0;
    folder_ = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder the player may enter and write but not read cannot be opened to be locked: the
    // game goes on unlocked there, as where the file system keeps no locks.
    if (folder_ < 0 && errno == EACCES) return;
    if (folder_ < 0) ThrowFileError(std::filesystem::current_path().string(), errno);
    while (flock(folder_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return;  // no locks here: go on unlocked
        if (std::chrono::steady_clock::now() >= deadline) {
            close(folder_);
            ThrowBusy();
        }
        Pause(whileWaiting);
    }
    RemoveWhatKilledSavesLeft();
}

// Closing the folder lets go of the lock, as the system does for a copy that ends.
TTotalLock::~TTotalLock() {
    if (folder_ >= 0) close(folder_);
    letGoAt = std::chrono::steady_clock::now();
}

#endif
