#include "windows_files.h"

#ifdef _WIN32

#include <chrono>
#include <thread>

namespace fs = std::filesystem;

namespace {

// How long a file another program holds is waited for: a scanner or an indexer lets go within
// a moment; one that holds it longer is reported.
constexpr std::chrono::milliseconds kWaitForOthers{2000};
constexpr std::chrono::milliseconds kRetryPause{20};

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// What the player may set on a file that a save keeps: all but read-only, which a save refuses.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

bool HeldByAnother(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

// Runs `attempt` until it succeeds, fails otherwise than `held` says, or the wait is over; the
// last error stays Windows' last error.
template <class Attempt, class Held>
bool RetryWhileHeld(Attempt attempt, Held held) {
    const auto deadline = std::chrono::steady_clock::now() + kWaitForOthers;
    for (;;) {
        if (attempt()) return true;
        const DWORD error = GetLastError();
        if (!held(error) || std::chrono::steady_clock::now() >= deadline) {
            SetLastError(error);
            return false;
        }
        std::this_thread::sleep_for(kRetryPause);
    }
}

}  // namespace

std::error_code LastWindowsError() {
    return std::error_code(static_cast<int>(GetLastError()), std::system_category());
}

std::wstring LongPath(const fs::path& path) {
    const std::wstring& name = path.native();
    if (name.starts_with(L"\\\\?\\")) return name;
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetFullPathNameW(name.c_str(), DWORD(full.size()), full.data(), nullptr);
        if (length == 0) return name;  // the call that takes it reports what is wrong
        if (length < full.size()) {
            full.resize(length);
            break;
        }
        full.resize(length);
    }
    if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);  // \\server\share
    return L"\\\\?\\" + full;
}

HANDLE OpenSharedFile(const fs::path& path, DWORD access, DWORD disposition) {
    const std::wstring name = LongPath(path);
    HANDLE file = INVALID_HANDLE_VALUE;
    RetryWhileHeld(
        [&] {
            file = CreateFileW(name.c_str(), access, kShareAll, nullptr, disposition,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
            return file != INVALID_HANDLE_VALUE;
        },
        HeldByAnother);
    return file;
}

bool ExistsAt(const fs::path& path) {
    return GetFileAttributesW(LongPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void ReplaceFile(const fs::path& replacement, const fs::path& target, std::error_code& error) {
    const std::wstring from = LongPath(replacement);
    const std::wstring to = LongPath(target);
    // ReplaceFileW keeps them itself; some of its makers (wine) do not: given beforehand too.
    const DWORD attributes = GetFileAttributesW(to.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        SetFileAttributesW(from.c_str(), attributes & kKeptAttributes);
    }
    const bool replaced = RetryWhileHeld(
        [&] {
            // Nothing to replace yet: the new file simply takes the name.
            if (GetFileAttributesW(to.c_str()) == INVALID_FILE_ATTRIBUTES) {
                return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
            }
            return ReplaceFileW(to.c_str(), from.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                                nullptr, nullptr) != 0;
        },
        [](DWORD failure) {
            // A target held open, or about to be deleted by another program: both files are
            // then as they were, and the replacing can be tried again.
            return HeldByAnother(failure) || failure == ERROR_ACCESS_DENIED ||
                   failure == ERROR_UNABLE_TO_REMOVE_REPLACED ||
                   failure == ERROR_UNABLE_TO_MOVE_REPLACEMENT;
        });
    error = replaced ? std::error_code() : LastWindowsError();
}

void RenameFile(const fs::path& from, const fs::path& to, std::error_code& error) {
    const std::wstring source = LongPath(from);
    const std::wstring destination = LongPath(to);
    const bool renamed = RetryWhileHeld(
        [&] { return MoveFileExW(source.c_str(), destination.c_str(), 0) != 0; }, HeldByAnother);
    error = renamed ? std::error_code() : LastWindowsError();
}

void RemoveFileQuietly(const fs::path& path) { DeleteFileW(LongPath(path).c_str()); }

fs::path FileBehindLinks(const fs::path& path) {
    const std::wstring name = LongPath(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        return path;
    }
    // Opening a link opens the file at its end, whose name the handle knows.
    const HANDLE file = CreateFileW(name.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return path;  // a link to nothing: the link is the file
    std::wstring final(MAX_PATH, L'\0');
    DWORD length = 0;
    for (;;) {
        length = GetFinalPathNameByHandleW(file, final.data(), DWORD(final.size()),
                                           FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0 || length < final.size()) break;
        final.resize(length);
    }
    CloseHandle(file);
    if (length == 0) return path;
    final.resize(length);
    return final;
}

#endif
