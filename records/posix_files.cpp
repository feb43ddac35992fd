// The game's file calls on Linux.
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "file_error.h"
#include "system_files.h"

namespace fs = std::filesystem;

namespace os {

namespace {

// O_NONBLOCK: should a FIFO take a file's place after all, opening it does not wait for a peer.
// Regular files, the only ones used, ignore it.
constexpr int kCommonFlags = O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
// As many links as the system itself follows before it gives up (Linux's limit).
constexpr int kMostLinksFollowed = 40;

// What a file system that keeps no locks answers to taking one (NFS without its lock service,
// some FUSE file systems).
bool KeepsNoLocks(int errorCode) {
    return errorCode == ENOLCK || errorCode == EOPNOTSUPP || errorCode == ENOSYS ||
           errorCode == EINVAL;
}

// What a file system that keeps no modes or owners answers to setting one.
bool CannotKeepModes(int errorCode) {
    return errorCode == ENOSYS || errorCode == EPERM || errorCode == EOPNOTSUPP;
}

}  // namespace

bool NameIsTaken(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

bool LeadsToNothing(const fs::path& path) {
    std::error_code error;
    return fs::status(path, error).type() == fs::file_type::not_found;
}

bool LeadsToANonFile(const fs::path& path) {
    struct stat status = {};
    return stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}

TDescriptor Open(const fs::path& path, TOpening opening) {
    // O_EXCL fails on any existing name, a link included, so nothing is followed or reused.
    const int creating = opening == TOpening::kNew ? O_CREAT | O_EXCL : 0;
    return open(path.c_str(), kCommonFlags | creating, 0666);
}

int CheckWritableFile(TDescriptor file) {
    struct stat status = {};
    if (fstat(file, &status) != 0) return errno;
    return S_ISREG(status.st_mode) && (status.st_mode & S_IWUSR) ? 0 : EACCES;
}

long long ReadSome(TDescriptor file, char* bytes, std::size_t count) {
    return read(file, bytes, count);
}

long long WriteSome(TDescriptor file, const char* bytes, std::size_t count) {
    return write(file, bytes, count);
}

int Seek(TDescriptor file, std::uint64_t offset) {
    return lseek(file, static_cast<off_t>(offset), SEEK_SET) < 0 ? -1 : 0;
}

int Truncate(TDescriptor file, std::uint64_t size) {
    return ftruncate(file, static_cast<off_t>(size));
}

long long LengthOf(TDescriptor file) {
    struct stat status = {};
    return fstat(file, &status) == 0 ? static_cast<long long>(status.st_size) : -1;
}

long long NameCountOf(TDescriptor file) {
    struct stat status = {};
    return fstat(file, &status) == 0 ? static_cast<long long>(status.st_nlink) : -1;
}

int Sync(TDescriptor file) { return fsync(file); }

int Close(TDescriptor file) { return close(file); }

void StartWriteback([[maybe_unused]] TDescriptor file, [[maybe_unused]] std::uint64_t offset,
                    [[maybe_unused]] std::uint64_t length) {
#ifdef SYNC_FILE_RANGE_WRITE
    sync_file_range(file, static_cast<off64_t>(offset), static_cast<off64_t>(length),
                    SYNC_FILE_RANGE_WRITE);
#endif
}

bool Reserve([[maybe_unused]] TDescriptor file, [[maybe_unused]] std::uint64_t offset,
             [[maybe_unused]] std::uint64_t length) {
#ifdef FALLOC_FL_KEEP_SIZE
    return fallocate(file, 0, static_cast<off64_t>(offset), static_cast<off64_t>(length)) == 0;
#else
    return false;
#endif
}

int ReserveKeepingLength([[maybe_unused]] TDescriptor file, [[maybe_unused]] std::uint64_t length) {
#ifdef FALLOC_FL_KEEP_SIZE
    if (length == 0) return 0;
    if (fallocate(file, FALLOC_FL_KEEP_SIZE, 0, static_cast<off64_t>(length)) == 0) return 0;
    return errno == EOPNOTSUPP || errno == ENOSYS ? 0 : errno;
#else
    return 0;
#endif
}

bool ZeroKeepingSpace([[maybe_unused]] TDescriptor file, [[maybe_unused]] std::uint64_t length) {
#ifdef FALLOC_FL_ZERO_RANGE
    return fallocate(file, FALLOC_FL_ZERO_RANGE | FALLOC_FL_KEEP_SIZE, 0,
                     static_cast<off64_t>(length)) == 0;
#else
    return false;
#endif
}

int TakeOwnerAndMode(TDescriptor model, TDescriptor file) {
    struct stat status = {};
    if (fstat(model, &status) != 0) return errno;
    // Only an administrator may give a file away; anyone may pass it to a group of their own.
    if (fchown(file, status.st_uid, status.st_gid) != 0) {
        [[maybe_unused]] const int ignored = fchown(file, -1, status.st_gid);
    }
    // Some file systems keep no modes (FAT, some network shares): there the new file has the
    // modes all its files have, and the save goes on.
    if (fchmod(file, status.st_mode & 0777) != 0 && !CannotKeepModes(errno)) return errno;
    return 0;
}

int SyncFolder(const fs::path& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder the player may write but not read cannot be opened to be synced; its names
    // reach the disk with the file system's journal.
    if (descriptor < 0) return errno == EACCES ? 0 : errno;
    const int synced = fsync(descriptor);
    const int error = errno;
    close(descriptor);
    // Some file systems cannot sync a folder (EINVAL) and keep their names safe by other means.
    return synced != 0 && error != EINVAL ? error : 0;
}

namespace {

// Whether the kernel's rule for links in shared folders (protected_symlinks) lets the player
// follow `link`: anywhere but in a folder that all may write and that has the sticky bit, and
// there when the link is the player's or the folder owner's.
bool MayFollow(const fs::path& link) {
    struct stat linkStatus = {};
    struct stat folderStatus = {};
    const fs::path folder = link.has_parent_path() ? link.parent_path() : fs::path(".");
    if (lstat(link.c_str(), &linkStatus) != 0 || stat(folder.c_str(), &folderStatus) != 0) {
        return true;  // what cannot be looked at says so when it is opened
    }
    constexpr mode_t kShared = S_ISVTX | S_IWOTH;
    return (folderStatus.st_mode & kShared) != kShared || linkStatus.st_uid == geteuid() ||
           linkStatus.st_uid == folderStatus.st_uid;
}

}  // namespace

std::optional<fs::path> FileBehindLinks(const fs::path& path, std::error_code& error) {
    error.clear();
    fs::path file = path;
    for (int followed = 0;; ++followed) {
        if (!fs::is_symlink(fs::symlink_status(file, error))) {
            error.clear();  // what is not there is made, and what cannot be looked at says so
            return file;
        }
        if (followed == kMostLinksFollowed) {
            error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
            return file;
        }
        if (!MayFollow(file)) return std::nullopt;
        const fs::path target = fs::read_symlink(file, error);
        if (error) return file;
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
}

void PutInPlace(const fs::path& from, const fs::path& to, std::error_code& error) {
    fs::rename(from, to, error);
}

void Rename(const fs::path& from, const fs::path& to, std::error_code& error) {
    error.clear();
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
    // File systems that cannot refuse to replace (some FUSE and network ones) are asked first.
    if (errno == EINVAL || errno == ENOSYS) {
        if (NameIsTaken(to)) {
            error = std::make_error_code(std::errc::file_exists);
        } else {
            fs::rename(from, to, error);
        }
        return;
    }
    error = std::error_code(errno, std::generic_category());
}

void RemoveQuietly(const fs::path& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

// The mark is flock's on the temporary file itself, which the system lets go of when the file
// is closed or its copy ends, however it ends.
bool MarkInUse(TDescriptor file) {
    return flock(file, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

void RemoveIfLeftOver(const fs::path& path) {
    struct stat named = {};
    if (lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) return;
    const int file = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) return;
    // Marked by nobody, and still the file of that name: a save that ended after this looked at
    // the name has not put another file in its place.
    struct stat opened = {};
    if (flock(file, LOCK_EX | LOCK_NB) == 0 && fstat(file, &opened) == 0 &&
        lstat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
        named.st_ino == opened.st_ino) {
        unlink(path.c_str());
    }
    close(file);
}

TFileIdentity IdentityOf(const fs::path& path, std::error_code& error) {
    struct stat status = {};
    if (stat(path.c_str(), &status) != 0) {
        error = std::error_code(errno, std::generic_category());
        return {};
    }
    error.clear();
    const std::int64_t writtenAt =
        static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
            static_cast<std::uint64_t>(status.st_size), writtenAt};
}

int ErrnoOf(const std::error_code& error) { return error.default_error_condition().value(); }

// The lock is flock's on the folder itself, so it adds no file there. A waiting copy's mark is
// a shared record lock on the folder's first byte, of its own open folder: the system lets go of
// both when the copy ends, and a copy's own mark is not another's to it.
struct TFolderLockHandle::TState {
    int folder = -1;
};

namespace {

// The first byte's record lock, of the kind `type` (F_RDLCK, F_UNLCK, F_WRLCK).
struct flock WaitingMark(short type) {
    struct flock mark = {};
    mark.l_type = type;
    mark.l_whence = SEEK_SET;
    mark.l_start = 0;
    mark.l_len = 1;
    return mark;
}

}  // namespace

TFolderLockHandle::TFolderLockHandle() : state_(std::make_unique<TState>()) {
    errno = 0;
    state_->folder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder the player may enter and write but not read cannot be opened to be locked: the
    // game goes on unlocked there, as where the file system keeps no locks.
    if (state_->folder < 0 && errno != EACCES) {
        ThrowFileError(fs::current_path().string(), errno);
    }
}

// Closing the folder lets go of the lock and the mark, as the system does for a copy that ends.
TFolderLockHandle::~TFolderLockHandle() {
    if (state_->folder >= 0) close(state_->folder);
}

TFolderLockHandle::TTry TFolderLockHandle::TryToTake() {
    if (state_->folder < 0) return TTry::kNoLocksHere;
    for (;;) {
        if (flock(state_->folder, LOCK_EX | LOCK_NB) == 0) return TTry::kTaken;
        if (errno == EWOULDBLOCK) return TTry::kHeld;
        if (KeepsNoLocks(errno)) return TTry::kNoLocksHere;
        // Any other failure (an I/O error) is reported: going on unlocked could lose a game.
        if (errno != EINTR) ThrowFileError(fs::current_path().string(), errno);
    }
}

void TFolderLockHandle::SayWaiting(bool waiting) {
    if (state_->folder < 0) return;
    struct flock mark = WaitingMark(waiting ? F_RDLCK : F_UNLCK);
    [[maybe_unused]] const int unheard = fcntl(state_->folder, F_OFD_SETLK, &mark);
}

bool TFolderLockHandle::AnotherSaysWaiting() const {
    if (state_->folder < 0) return false;
    // Asks whether the first byte could be locked for this copy alone: not while another copy's
    // mark is on it.
    struct flock mark = WaitingMark(F_WRLCK);
    return fcntl(state_->folder, F_OFD_GETLK, &mark) == 0 && mark.l_type != F_UNLCK;
}

}  // namespace os
