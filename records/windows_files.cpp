// The game's file calls on Windows, where other programs (a virus scanner, an indexer, a backup
// tool) hold files open for a moment, names may be longer than MAX_PATH, and a file carries
// what the player set on it (attributes, access rights, streams).
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "file_error.h"
#include "system_files.h"

namespace fs = std::filesystem;

namespace os {

namespace {

// How long a file another program holds is waited for: a scanner or an indexer lets go within
// a moment; one that holds it longer is reported.
constexpr std::chrono::milliseconds kWaitForOthers{2000};
// How often a held file is tried again in that while: a hundred times, each costing next to
// nothing beside the wait.
constexpr std::chrono::milliseconds kRetryPause{20};
// The C runtime takes at most an int's worth of bytes a call.
constexpr std::size_t kLargestTransfer = std::size_t{1} << 30;

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// What the player may set on a file that a save keeps: all but read-only, which a save refuses.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

std::error_code LastWindowsError() {
    return std::error_code(static_cast<int>(GetLastError()), std::system_category());
}

// The name Windows' calls take for `path`, in its long form ("\\?\C:\..."): any length, taken
// as it is spelled.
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

// Opens `path` as CreateFileW does, sharing it with every other program; a file another
// program holds without sharing is waited for a while before the sharing violation is reported.
HANDLE OpenSharedFile(const fs::path& path, DWORD access, DWORD disposition, DWORD flags = 0) {
    const std::wstring name = LongPath(path);
    HANDLE file = INVALID_HANDLE_VALUE;
    RetryWhileHeld(
        [&] {
            file = CreateFileW(name.c_str(), access, kShareAll, nullptr, disposition,
                               flags | FILE_ATTRIBUTE_NORMAL, nullptr);
            return file != INVALID_HANDLE_VALUE;
        },
        HeldByAnother);
    return file;
}

std::uint64_t Joined(DWORD high, DWORD low) { return (std::uint64_t{high} << 32) | low; }

// Windows' own facts of the file or folder `path`: its volume, index, length and time.
bool InformationOf(const fs::path& path, DWORD flags, BY_HANDLE_FILE_INFORMATION& information,
                   std::error_code& error) {
    const HANDLE file = OpenSharedFile(path, FILE_READ_ATTRIBUTES, OPEN_EXISTING, flags);
    if (file == INVALID_HANDLE_VALUE) {
        error = LastWindowsError();
        return false;
    }
    const BOOL known = GetFileInformationByHandle(file, &information);
    error = known ? std::error_code() : LastWindowsError();
    CloseHandle(file);
    return known;
}

}  // namespace

bool NameIsTaken(const fs::path& path) {
    return GetFileAttributesW(LongPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool LeadsToNothing(const fs::path& path) {
    if (NameIsTaken(path)) return false;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

bool LeadsToANonFile(const fs::path& path) {
    const DWORD attributes = GetFileAttributesW(LongPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Opened by Windows itself, to share the file with other programs (the C runtime's own open
// keeps others from deleting or renaming it) and to take names of any length; then given to
// the C runtime, in binary mode, and not inherited.
TDescriptor Open(const fs::path& path, TOpening opening) {
    const DWORD disposition = opening == TOpening::kNew ? CREATE_NEW : OPEN_EXISTING;
    const HANDLE file = OpenSharedFile(path, GENERIC_READ | GENERIC_WRITE, disposition);
    if (file == INVALID_HANDLE_VALUE) {
        errno = ErrnoOf(LastWindowsError());
        return -1;
    }
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(file), 0);
    if (descriptor < 0) CloseHandle(file);
    return descriptor;
}

int CheckWritableFile(TDescriptor file) {
    struct _stat64 status = {};
    if (_fstat64(file, &status) != 0) return errno;
    return (status.st_mode & _S_IFMT) == _S_IFREG && (status.st_mode & _S_IWRITE) ? 0 : EACCES;
}

long long ReadSome(TDescriptor file, char* bytes, std::size_t count) {
    return _read(file, bytes, static_cast<unsigned>(std::min(count, kLargestTransfer)));
}

long long WriteSome(TDescriptor file, const char* bytes, std::size_t count) {
    const int written =
        _write(file, bytes, static_cast<unsigned>(std::min(count, kLargestTransfer)));
    // The C runtime reports a full disk as an invalid argument; Windows itself knows better.
    const DWORD error = GetLastError();
    if (written < 0 && (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL)) {
        errno = ENOSPC;
    }
    return written;
}

int Seek(TDescriptor file, std::uint64_t offset) {
    return _lseeki64(file, static_cast<long long>(offset), SEEK_SET) < 0 ? -1 : 0;
}

int Truncate(TDescriptor file, std::uint64_t size) {
    // _chsize_s gives its error code instead of setting errno.
    const errno_t error = _chsize_s(file, static_cast<long long>(size));
    if (error != 0) errno = error;
    return error == 0 ? 0 : -1;
}

long long LengthOf(TDescriptor file) {
    struct _stat64 status = {};
    return _fstat64(file, &status) == 0 ? static_cast<long long>(status.st_size) : -1;
}

long long NameCountOf(TDescriptor file) {
    BY_HANDLE_FILE_INFORMATION information{};
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file));
    return GetFileInformationByHandle(handle, &information) ? information.nNumberOfLinks : -1;
}

int Sync(TDescriptor file) { return _commit(file); }

int Close(TDescriptor file) { return _close(file); }

// Windows has no writing ahead of a sync that a program may start, nor space set aside that
// keeps a file's length: the writes find their room as they go.
void StartWriteback(TDescriptor, std::uint64_t, std::uint64_t) {}
bool Reserve(TDescriptor, std::uint64_t, std::uint64_t) { return false; }
int ReserveKeepingLength(TDescriptor, std::uint64_t) { return 0; }
bool ZeroKeepingSpace(TDescriptor, std::uint64_t) { return false; }

// A new file takes the access rights of its folder, as every file made there does.
int TakeOwnerAndMode(TDescriptor, TDescriptor) { return 0; }

// Windows keeps no folder data apart from the file system's own journal.
int SyncFolder(const fs::path&) { return 0; }

// Windows has no folders with the sticky bit, and lets only administrators (or developer mode)
// make symbolic links: links are followed wherever they are.
std::optional<fs::path> FileBehindLinks(const fs::path& path, std::error_code& error) {
    error.clear();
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

// ReplaceFileW keeps what the player set on the old file; waited for a while, as opening is,
// where another program holds it.
void PutInPlace(const fs::path& from, const fs::path& to, std::error_code& error) {
    const std::wstring replacement = LongPath(from);
    const std::wstring target = LongPath(to);
    // ReplaceFileW keeps them itself; some of its makers (wine) do not: given beforehand too.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        SetFileAttributesW(replacement.c_str(), attributes & kKeptAttributes);
    }
    const bool replaced = RetryWhileHeld(
        [&] {
            // Nothing to replace yet: the new file simply takes the name.
            if (GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES) {
                return MoveFileExW(replacement.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) !=
                       0;
            }
            return ReplaceFileW(target.c_str(), replacement.c_str(), nullptr,
                                REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0;
        },
        [](DWORD failure) {
            // A target held open, about to be deleted by another program, or taken away or put
            // in place by another copy's save meanwhile: both files are then as they were, and
            // the replacing can be tried again.
            return HeldByAnother(failure) || failure == ERROR_ACCESS_DENIED ||
                   failure == ERROR_UNABLE_TO_REMOVE_REPLACED ||
                   failure == ERROR_UNABLE_TO_MOVE_REPLACEMENT || failure == ERROR_FILE_NOT_FOUND ||
                   failure == ERROR_ALREADY_EXISTS;
        });
    error = replaced ? std::error_code() : LastWindowsError();
}

void Rename(const fs::path& from, const fs::path& to, std::error_code& error) {
    const std::wstring source = LongPath(from);
    const std::wstring destination = LongPath(to);
    const bool renamed = RetryWhileHeld(
        [&] { return MoveFileExW(source.c_str(), destination.c_str(), 0) != 0; }, HeldByAnother);
    error = renamed ? std::error_code() : LastWindowsError();
}

// A leftover is removed under the folder's lock, which Windows always has, so no save is under
// way: there is nothing to mark.
bool MarkInUse(TDescriptor) { return true; }

void RemoveIfLeftOver(const fs::path& path) {
    const std::wstring name = LongPath(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
        return;
    }
    DeleteFileW(name.c_str());
}

void RemoveQuietly(const fs::path& path) { DeleteFileW(LongPath(path).c_str()); }

// The C runtime knows a file's time to the second only, and no file index.
TFileIdentity IdentityOf(const fs::path& path, std::error_code& error) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!InformationOf(path, 0, information, error)) return {};
    const std::uint64_t ticks = Joined(information.ftLastWriteTime.dwHighDateTime,
                                       information.ftLastWriteTime.dwLowDateTime);
    return {information.dwVolumeSerialNumber,
            Joined(information.nFileIndexHigh, information.nFileIndexLow),
            Joined(information.nFileSizeHigh, information.nFileSizeLow),
            static_cast<std::int64_t>(ticks) * 100};  // 100-ns ticks
}

int ErrnoOf(const std::error_code& error) {
    if (error.category() == std::system_category()) {
        switch (error.value()) {
            case ERROR_FILE_NOT_FOUND:
            case ERROR_PATH_NOT_FOUND:
                return ENOENT;
            case ERROR_ACCESS_DENIED:
            case ERROR_SHARING_VIOLATION:
            case ERROR_LOCK_VIOLATION:
                return EACCES;
            case ERROR_DISK_FULL:
            case ERROR_HANDLE_DISK_FULL:
                return ENOSPC;
            case ERROR_ALREADY_EXISTS:
            case ERROR_FILE_EXISTS:
                return EEXIST;
        }
    }
    return error.default_error_condition().value();
}

// Windows locks no folder, so the lock is a mutex named after the folder's identity, shared by
// the programs of the player's session. A waiting copy's mark is an object of a name of its
// own among a few, "…-waiting-0" to "…-waiting-15", which others can look for; Windows removes
// each with its last handle, so a copy that ends leaves none behind.
struct TFolderLockHandle::TState {
    std::wstring name;
    HANDLE mutex = nullptr;
    bool taken = false;
    HANDLE waitingMark = nullptr;
    int waitingSlot = -1;
};

namespace {

// As many copies waiting at once as may say so; a copy beyond them waits unheard.
constexpr int kWaitingSlots = 16;

// The folder's identity whatever its spelling (a mapped drive or its network path, a substituted
// drive, a short name, the letter case of any alphabet): its volume's serial number and its
// file index.
std::wstring FolderIdentity() {
    BY_HANDLE_FILE_INFORMATION information{};
    std::error_code error;
    if (!InformationOf(".", FILE_FLAG_BACKUP_SEMANTICS, information, error)) {
        ThrowFileError(".", error);
    }
    return std::to_wstring(information.dwVolumeSerialNumber) + L"-" +
           std::to_wstring(Joined(information.nFileIndexHigh, information.nFileIndexLow));
}

std::wstring WaitingMarkName(const std::wstring& lockName, int slot) {
    return lockName + L"-waiting-" + std::to_wstring(slot);
}

}  // namespace

TFolderLockHandle::TFolderLockHandle() : state_(std::make_unique<TState>()) {
    state_->name = L"Local\\Brosvel-" + FolderIdentity();
    state_->mutex = CreateMutexW(nullptr, FALSE, state_->name.c_str());
    if (!state_->mutex) ThrowFileError(".", LastWindowsError());
}

TFolderLockHandle::~TFolderLockHandle() {
    SayWaiting(false);
    if (state_->taken) ReleaseMutex(state_->mutex);
    CloseHandle(state_->mutex);
}

TFolderLockHandle::TTry TFolderLockHandle::TryToTake() {
    const DWORD waited = WaitForSingleObject(state_->mutex, 0);
    if (waited == WAIT_FAILED) ThrowFileError(".", LastWindowsError());
    // An abandoned mutex was held by a copy that ended: it is this one's now.
    state_->taken = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    return state_->taken ? TTry::kTaken : TTry::kHeld;
}

void TFolderLockHandle::SayWaiting(bool waiting) {
    if (!waiting && state_->waitingMark) {
        CloseHandle(state_->waitingMark);
        state_->waitingMark = nullptr;
        state_->waitingSlot = -1;
    }
    for (int slot = 0; waiting && !state_->waitingMark && slot < kWaitingSlots; ++slot) {
        const std::wstring name = WaitingMarkName(state_->name, slot);
        const HANDLE mark = CreateEventW(nullptr, TRUE, FALSE, name.c_str());
        if (mark && GetLastError() == ERROR_ALREADY_EXISTS) {
            CloseHandle(mark);  // another copy's
        } else if (mark) {
            state_->waitingMark = mark;
            state_->waitingSlot = slot;
        }
    }
}

bool TFolderLockHandle::AnotherSaysWaiting() const {
    for (int slot = 0; slot < kWaitingSlots; ++slot) {
        if (slot == state_->waitingSlot) continue;
        const std::wstring name = WaitingMarkName(state_->name, slot);
        const HANDLE mark = OpenEventW(SYNCHRONIZE, FALSE, name.c_str());
        if (mark) {
            CloseHandle(mark);
            return true;
        }
    }
    return false;
}

}  // namespace os
