#include "total_lock.h"

#include <cerrno>
#include <cwctype>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "file_error.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {

// How often a waiting copy looks again: often enough that it waits hardly longer than it must.
constexpr std::chrono::milliseconds kRetryPause{5};

[[noreturn]] void ThrowBusy() { throw std::runtime_error(kTotalLockBusy); }

}  // namespace

#ifdef _WIN32

// Windows locks no folder, so the lock is a mutex named after the folder, shared by the
// programs of the player's session. Names are case-blind, as Windows' file names are.
TTotalLock::TTotalLock(std::chrono::milliseconds wait) {
    std::error_code error;
    std::wstring folder = std::filesystem::canonical(".", error).wstring();
    if (error) ThrowFileError(".", error);
    for (wchar_t& c : folder) c = static_cast<wchar_t>(std::towlower(c));
    const std::wstring name =
        L"Local\\Brosvel-" + std::to_wstring(std::hash<std::wstring>{}(folder));
    mutex_ = CreateMutexW(nullptr, FALSE, name.c_str());
    if (!mutex_) {
        ThrowFileError(".",
                       std::error_code(static_cast<int>(GetLastError()), std::system_category()));
    }
    const DWORD waited = WaitForSingleObject(mutex_, static_cast<DWORD>(wait.count()));
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
        CloseHandle(mutex_);
        ThrowBusy();
    }
}

TTotalLock::~TTotalLock() {
    ReleaseMutex(mutex_);
    CloseHandle(mutex_);
}

#else

TTotalLock::TTotalLock(std::chrono::milliseconds wait) {
    errno = 0;
    folder_ = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) ThrowFileError(std::filesystem::current_path().string(), errno);
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (flock(folder_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return;  // no locks here: go on unlocked
        if (std::chrono::steady_clock::now() >= deadline) {
            close(folder_);
            ThrowBusy();
        }
        std::this_thread::sleep_for(kRetryPause);
    }
}

// Closing the folder lets go of the lock, as the system does for a copy that ends.
TTotalLock::~TTotalLock() { close(folder_); }

#endif
