#include "file_handle.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "file_error.h"

#ifdef _WIN32
#include <io.h>

#include "windows_files.h"
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32

using TStat = struct _stat64;
constexpr int kWritable = _S_IWRITE;
bool IsNoFileAt(const fs::path& path) {
    const DWORD attributes = GetFileAttributesW(LongPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}
int StatOpen(int descriptor, TStat& status) { return _fstat64(descriptor, &status); }
// Opened by Windows itself, to share the file with other programs (the C runtime's own open
// keeps others from deleting or renaming it) and to take names of any length; then given to
// the C runtime, in binary mode, and not inherited.
int OpenPath(const fs::path& path, int flags) {
    const DWORD disposition = (flags & O_CREAT) ? CREATE_NEW : OPEN_EXISTING;
    const HANDLE file = OpenSharedFile(path, GENERIC_READ | GENERIC_WRITE, disposition);
    if (file == INVALID_HANDLE_VALUE) {
        errno = ErrnoOf(LastWindowsError());
        return -1;
    }
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(file), 0);
    if (descriptor < 0) CloseHandle(file);
    return descriptor;
}
bool IsRegular(const TStat& status) { return (status.st_mode & _S_IFMT) == _S_IFREG; }
// The C runtime takes at most an int's worth of bytes a call.
constexpr std::size_t kLargestTransfer = std::size_t{1} << 30;
long long ReadSome(int descriptor, char* bytes, std::size_t count) {
    return _read(descriptor, bytes, static_cast<unsigned>(std::min(count, kLargestTransfer)));
}
long long WriteSome(int descriptor, const char* bytes, std::size_t count) {
    const int written =
        _write(descriptor, bytes, static_cast<unsigned>(std::min(count, kLargestTransfer)));
    // The C runtime reports a full disk as an invalid argument; Windows itself knows better.
    const DWORD error = GetLastError();
    if (written < 0 && (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL)) {
        errno = ENOSPC;
    }
    return written;
}
int TruncateOpen(int descriptor, std::uint64_t size) {
    // _chsize_s gives its error code instead of setting errno.
    const errno_t error = _chsize_s(descriptor, static_cast<long long>(size));
    if (error != 0) errno = error;
    return error == 0 ? 0 : -1;
}
int SyncOpen(int descriptor) { return _commit(descriptor); }
long long SeekOpen(int descriptor, std::uint64_t offset) {
    return _lseeki64(descriptor, static_cast<long long>(offset), SEEK_SET);
}
int CloseOpen(int descriptor) { return _close(descriptor); }

#else

using TStat = struct stat;
// O_NONBLOCK: should a FIFO take a file's place after all, opening it does not wait for a peer.
// Regular files, the only ones used, ignore it.
constexpr int kCommonFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
constexpr int kWritable = S_IWUSR;
bool IsNoFileAt(const fs::path& path) {
    TStat status{};
    return stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}
int StatOpen(int descriptor, TStat& status) { return fstat(descriptor, &status); }
int OpenPath(const fs::path& path, int flags) {
    return open(path.c_str(), flags | kCommonFlags, 0666);
}
bool IsRegular(const TStat& status) { return S_ISREG(status.st_mode); }
long long ReadSome(int descriptor, char* bytes, std::size_t count) {
    return read(descriptor, bytes, count);
}
long long WriteSome(int descriptor, const char* bytes, std::size_t count) {
    return write(descriptor, bytes, count);
}
int TruncateOpen(int descriptor, std::uint64_t size) {
    return ftruncate(descriptor, static_cast<off_t>(size));
}
int SyncOpen(int descriptor) { return fsync(descriptor); }
long long SeekOpen(int descriptor, std::uint64_t offset) {
    return lseek(descriptor, static_cast<off_t>(offset), SEEK_SET);
}
int CloseOpen(int descriptor) { return close(descriptor); }

// What a file system that keeps no modes or owners answers to setting one.
bool CannotKeepModes(int errorCode) {
    return errorCode == ENOSYS || errorCode == EPERM || errorCode == EOPNOTSUPP;
}

#endif

}  // namespace

TFileHandle::TFileHandle(int descriptor, std::string name)
    : descriptor_(descriptor), name_(std::move(name)) {}

TFileHandle::TFileHandle(TFileHandle&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), name_(std::move(other.name_)) {}

TFileHandle& TFileHandle::operator=(TFileHandle&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) CloseOpen(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
        name_ = std::move(other.name_);
    }
    return *this;
}

TFileHandle::~TFileHandle() {
    if (descriptor_ >= 0) CloseOpen(descriptor_);
}

TFileHandle TFileHandle::OpenExisting(const fs::path& path, std::string name) {
    // What is no file is not even opened: opening a device can act, opening a FIFO can wait.
    if (IsNoFileAt(path)) throw TFileError(name, kFileAccessDenied);
    errno = 0;
    const int descriptor = OpenPath(path, O_RDWR);
    if (descriptor < 0) ThrowFileError(name, errno);
    TFileHandle file(descriptor, std::move(name));
    // Checked again on what was opened, which may have taken the name in the meantime.
    TStat status{};
    if (StatOpen(descriptor, status) != 0) ThrowFileError(file.name_, errno);
    if (!IsRegular(status) || (status.st_mode & kWritable) == 0) {
        throw TFileError(file.name_, kFileAccessDenied);
    }
    return file;
}

std::optional<TFileHandle> TFileHandle::TryCreateNew(const fs::path& path, std::string name,
                                                     int& errorCode) {
    errno = 0;
    // O_EXCL fails on any existing name, a link included, so nothing is followed or reused.
    const int descriptor = OpenPath(path, O_RDWR | O_CREAT | O_EXCL);
    errorCode = descriptor < 0 ? errno : 0;
    if (descriptor < 0) return std::nullopt;
    return TFileHandle(descriptor, std::move(name));
}

std::size_t TFileHandle::Read(std::span<char> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        errno = 0;
        const long long read = ReadSome(descriptor_, bytes.data() + done, bytes.size() - done);
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) ThrowFileError(name_, errno);
        if (read == 0) break;
        done += static_cast<std::size_t>(read);
    }
    return done;
}

void TFileHandle::ReadExactly(std::span<char> bytes) {
    if (Read(bytes) != bytes.size()) throw TFileError(name_, kReadBeyondEndOfFile);
}

void TFileHandle::Write(std::span<const char> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        errno = 0;
        const long long written = WriteSome(descriptor_, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) ThrowFileError(name_, errno);
        done += static_cast<std::size_t>(written);
    }
}

void TFileHandle::Seek(std::uint64_t offset) {
    errno = 0;
    if (SeekOpen(descriptor_, offset) < 0) ThrowFileError(name_, errno);
}

void TFileHandle::Truncate(std::uint64_t size) {
    errno = 0;
    if (TruncateOpen(descriptor_, size) != 0) ThrowFileError(name_, errno);
}

void TFileHandle::Sync() {
    errno = 0;
    if (SyncOpen(descriptor_) != 0) ThrowFileError(name_, errno);
}

void TFileHandle::Close() {
    errno = 0;
    // The descriptor is gone whatever close says, so it is never closed twice.
    if (CloseOpen(std::exchange(descriptor_, -1)) != 0) ThrowFileError(name_, errno);
}

void TFileHandle::StartWriteback([[maybe_unused]] std::uint64_t offset,
                                 [[maybe_unused]] std::uint64_t length) {
#ifdef __linux__
    sync_file_range(descriptor_, static_cast<off64_t>(offset), static_cast<off64_t>(length),
                    SYNC_FILE_RANGE_WRITE);
#endif
}

bool TFileHandle::Reserve([[maybe_unused]] std::uint64_t offset,
                          [[maybe_unused]] std::uint64_t length) {
#ifdef __linux__
    return fallocate(descriptor_, 0, static_cast<off64_t>(offset), static_cast<off64_t>(length)) ==
           0;
#else
    return false;
#endif
}

void TFileHandle::ReserveOrFail([[maybe_unused]] std::uint64_t length) {
#ifdef __linux__
    if (length == 0) return;
    errno = 0;
    if (fallocate(descriptor_, FALLOC_FL_KEEP_SIZE, 0, static_cast<off64_t>(length)) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS) {
        ThrowFileError(name_, errno);
    }
#endif
}

#ifdef _WIN32

bool IsMissing(const fs::path& path) {
    if (GetFileAttributesW(LongPath(path).c_str()) != INVALID_FILE_ATTRIBUTES) return false;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// A new file takes the access rights of its folder, as every file made there does.
void TFileHandle::TakeOwnerAndModeOf(const TFileHandle&) {}

// Windows keeps no folder data apart from the file system's own journal.
void SyncFolder(const fs::path&, const std::string&) {}

#else

bool IsMissing(const fs::path& path) {
    std::error_code error;
    return fs::status(path, error).type() == fs::file_type::not_found;
}

void TFileHandle::TakeOwnerAndModeOf(const TFileHandle& model) {
    TStat status{};
    errno = 0;
    if (fstat(model.descriptor_, &status) != 0) ThrowFileError(model.name_, errno);
    // Only an administrator may give a file away; anyone may pass it to a group of their own.
    if (fchown(descriptor_, status.st_uid, status.st_gid) != 0) {
        [[maybe_unused]] const int ignored = fchown(descriptor_, -1, status.st_gid);
    }
    // Some file systems keep no modes (FAT, some network shares): there the new file has the
    // modes all its files have, and the save goes on.
    if (fchmod(descriptor_, status.st_mode & 0777) != 0 && !CannotKeepModes(errno)) {
        ThrowFileError(name_, errno);
    }
}

void SyncFolder(const fs::path& folder, const std::string& fileName) {
    errno = 0;
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder the player may write but not read cannot be opened to be synced; its names
    // reach the disk with the file system's journal.
    if (descriptor < 0 && errno == EACCES) return;
    if (descriptor < 0) ThrowFileError(fileName, errno);
    const int synced = fsync(descriptor);
    const int error = errno;
    close(descriptor);
    // Some file systems cannot sync a folder (EINVAL) and keep their names safe by other means.
    if (synced != 0 && error != EINVAL) ThrowFileError(fileName, error);
}

#endif
