// The game's file calls on Linux: every file reached from its folder's descriptor (the *at
// calls), and what only Linux has where it helps (renameat2, open file description locks,
// sync_file_range, fallocate, O_PATH).
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "file_error.h"
#include "system_files.h"

namespace fs = std::filesystem;

namespace os {

// A folder's descriptor; for the root, none, but its names are taken whole ("/dev"), which an
// emulator of another processor also finds where it keeps that processor's own root.
struct TFolder::TState {
    explicit TState(int opened, std::string rootPrefix = {})
        : descriptor(opened), prefix(std::move(rootPrefix)) {}
    TState(const TState&) = delete;
    TState& operator=(const TState&) = delete;
    ~TState() {
        if (descriptor >= 0) close(descriptor);
    }

    int descriptor;
    std::string prefix;  // "/" for the root
};

namespace {

// O_NONBLOCK: should a FIFO take a file's place after all, opening it does not wait for a peer.
// Regular files, the only ones used, ignore it.
constexpr int kOpenFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;
constexpr int kFileFlags = O_RDWR | kOpenFlags;
// A folder on the way to a file is only looked through, which a folder the player may enter but
// not read allows.
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW;
// As many links as the system itself follows before it gives up (Linux's limit).
constexpr int kMostLinksFollowed = 40;

// The error the call just made reports. Called first thing after the call, so that nothing can
// have changed errno in between.
std::error_code LastError() { return {errno, std::generic_category()}; }

std::error_code Error(int errorCode) { return {errorCode, std::generic_category()}; }

int DescriptorOf(const TFolder& folder) { return folder.State().descriptor; }

// The name of `name` in `folder` for the *at calls.
std::string NameIn(const TFolder& folder, const std::string& name) {
    return folder.State().prefix + name;
}

TFolder Root() { return TFolder(std::make_shared<const TFolder::TState>(AT_FDCWD, "/")); }

bool StatusOfFolder(const TFolder& folder, struct stat& status) {
    if (folder.State().prefix.empty()) return fstat(DescriptorOf(folder), &status) == 0;
    return stat(folder.State().prefix.c_str(), &status) == 0;
}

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

std::int64_t Nanoseconds(const struct statx_timestamp& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// A file's identity, the time it was made included (statx), where the file system keeps it.
TResult<TFileIdentity> IdentityAt(int folder, const std::string& name, int flags) {
    struct statx status = {};
    if (statx(folder, name.c_str(), flags, STATX_BASIC_STATS | STATX_BTIME, &status) != 0) {
        return LastError();
    }
    const std::int64_t madeAt = (status.stx_mask & STATX_BTIME) ? Nanoseconds(status.stx_btime) : 0;
    return TFileIdentity{makedev(status.stx_dev_major, status.stx_dev_minor), status.stx_ino,
                         status.stx_size, Nanoseconds(status.stx_mtime), madeAt};
}

TResult<TFolder> OpenFolder(int folder, const std::string& name) {
    const int opened = openat(folder, name.c_str(), kFolderFlags);
    if (opened < 0) return LastError();
    return {TFolder(std::make_shared<const TFolder::TState>(opened))};
}

// A folder all may write that has the sticky bit: there only a link's owner or the folder's may
// remove or replace it, and anyone may add one.
bool IsShared(const struct stat& folder) {
    constexpr mode_t kShared = S_ISVTX | S_IWOTH;
    return (folder.st_mode & kShared) == kShared;
}

// Linux's rule for links in shared folders (protected_symlinks): a link in one is followed when
// it is the player's or the folder owner's, which no other user can have put there.
bool MayFollow(const struct stat& folder, const struct stat& link) {
    return !IsShared(folder) || link.st_uid == geteuid() || link.st_uid == folder.st_uid;
}

TResult<std::string> ReadLink(int folder, const std::string& name) {
    std::string target(256, '\0');
    for (;;) {
        const ssize_t length = readlinkat(folder, name.c_str(), target.data(), target.size());
        if (length < 0) return LastError();
        if (static_cast<std::size_t>(length) < target.size()) {
            target.resize(static_cast<std::size_t>(length));
            return {target};
        }
        target.resize(2 * target.size());
    }
}

// A path's names, put before those left to follow; "." and empty ones are no step.
void PutNamesFirst(std::string_view path, std::deque<std::string>& names) {
    std::deque<std::string> first;
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view name = path.substr(start, end - start);
        if (!name.empty() && name != ".") first.emplace_back(name);
        start = end + 1;
    }
    names.insert(names.begin(), first.begin(), first.end());
}

// The regular file `name` in `folder`, opened for `access` (O_RDWR, O_RDONLY) without following a
// link. What is no file is not even opened: opening a device can act, opening a FIFO can wait.
TResult<TDescriptor> OpenRegularFile(const TFolder& folder, const std::string& name, int access) {
    struct stat named = {};
    if (fstatat(DescriptorOf(folder), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) {
        return LastError();
    }
    if (S_ISLNK(named.st_mode)) return Error(ELOOP);
    if (!S_ISREG(named.st_mode)) return NotAFile();
    const int file = openat(DescriptorOf(folder), name.c_str(), access | kOpenFlags);
    if (file < 0) return LastError();
    // Looked at again on what was opened, which may have taken the name in the meantime.
    struct stat opened = {};
    if (fstat(file, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        close(file);
        return NotAFile();
    }
    return {file};
}

// A way from the current folder (or from the root, for a whole path), a name at a time, as the
// system would follow it, but with links followed only where MayFollow lets them be.
class TWay {
public:
    explicit TWay(std::string_view path) : whole_(path.starts_with('/')) {
        PutNamesFirst(path, names_);
    }

    // The way to a file, which is opened for `access` where it exists.
    TResult<TFound> ToFile(int access) {
        if (const std::error_code error = Start()) return error;
        while (!names_.empty()) {
            std::string name;
            struct stat status = {};
            if (const std::error_code error = NextName(name, status)) {
                if (error == std::errc::no_such_file_or_directory && names_.empty()) {
                    return Found(std::move(name), -1);
                }
                return error;
            }
            if (S_ISLNK(status.st_mode) || !names_.empty()) {
                if (const std::error_code error = Step(name, status)) return error;
                continue;
            }
            // The file's own name; a name that is free is where the file is made.
            if (const std::error_code error = LeaveTheRoot()) return error;
            const TResult<TDescriptor> file = OpenRegularFile(folder_, name, access);
            if (file.error == std::errc::too_many_symbolic_link_levels) {
                if (const std::error_code error = LookAgain(name)) return error;
                continue;
            }
            if (file.error == std::errc::no_such_file_or_directory) return Found(name, -1);
            if (file.error) return file.error;
            return Found(std::move(name), file.value);
        }
        // The way ends in a folder ("link -> folder/"), which is no file.
        return Error(EISDIR);
    }

    // The way to a folder, every name on it entered.
    TResult<TFolder> ToFolder() {
        if (const std::error_code error = Start()) return error;
        while (!names_.empty()) {
            std::string name;
            struct stat status = {};
            if (const std::error_code error = NextName(name, status)) return error;
            if (const std::error_code error = Step(name, status)) return error;
        }
        if (const std::error_code error = LeaveTheRoot()) return error;
        return std::move(folder_);
    }

private:
    std::error_code Start() {
        if (whole_) {
            folder_ = Root();
            return {};
        }
        TResult<TFolder> start = OpenFolder(AT_FDCWD, ".");
        if (start.error) return start.error;
        folder_ = std::move(start.value);
        return {};
    }

    // The next name on the way, taken off it, and what it is, looked at without following it.
    std::error_code NextName(std::string& name, struct stat& status) {
        name = std::move(names_.front());
        names_.pop_front();
        if (fstatat(DescriptorOf(folder_), NameIn(folder_, name).c_str(), &status,
                    AT_SYMLINK_NOFOLLOW) != 0) {
            return LastError();
        }
        return {};
    }

    // A name on the way, looked at as `status`: a link's way taken instead, or a folder entered.
    std::error_code Step(const std::string& name, const struct stat& status) {
        return S_ISLNK(status.st_mode) ? Link(name, status) : Enter(name);
    }

    // Takes the link's way instead of its name, where it may be followed.
    std::error_code Link(const std::string& name, const struct stat& link) {
        if (++linksFollowed_ > kMostLinksFollowed) return Error(ELOOP);
        struct stat folder = {};
        if (!StatusOfFolder(folder_, folder)) return LastError();
        if (!MayFollow(folder, link)) return AnotherUsersLink();
        const TResult<std::string> target = ReadLink(DescriptorOf(folder_), NameIn(folder_, name));
        if (target.error) return target.error;
        if (target.value.starts_with('/')) folder_ = Root();
        PutNamesFirst(target.value, names_);
        return {};
    }

    // A name on the way: a folder, entered without following a link.
    std::error_code Enter(const std::string& name) {
        TResult<TFolder> next = OpenFolder(DescriptorOf(folder_), NameIn(folder_, name));
        if (next.error && IsLink(name)) return LookAgain(name);
        if (next.error) return next.error;
        folder_ = std::move(next.value);
        return {};
    }

    bool IsLink(const std::string& name) const {
        struct stat status = {};
        return fstatat(DescriptorOf(folder_), NameIn(folder_, name).c_str(), &status,
                       AT_SYMLINK_NOFOLLOW) == 0 &&
               S_ISLNK(status.st_mode);
    }

    // A link has taken the name since it was looked at: it is looked at again, as any link is.
    std::error_code LookAgain(const std::string& name) {
        if (++linksFollowed_ > kMostLinksFollowed) return Error(ELOOP);
        names_.push_front(name);
        return {};
    }

    // The root, where the way stops there, opened as any folder is.
    std::error_code LeaveTheRoot() {
        if (folder_.State().prefix.empty()) return {};
        TResult<TFolder> root = OpenFolder(AT_FDCWD, "/");
        if (root.error) return root.error;
        folder_ = std::move(root.value);
        return {};
    }

    TResult<TFound> Found(std::string name, TDescriptor file) {
        if (const std::error_code error = LeaveTheRoot()) return error;
        struct stat folder = {};
        if (!StatusOfFolder(folder_, folder)) {
            const std::error_code error = LastError();
            if (file >= 0) close(file);
            return error;
        }
        return {TFound{{std::move(folder_), std::move(name), IsShared(folder)}, file}};
    }

    bool whole_;
    std::deque<std::string> names_;
    TFolder folder_;
    int linksFollowed_ = 0;
};

}  // namespace

TResult<TFound> FindFile(std::string_view path, TOpenFor openFor) {
    return TWay(path).ToFile(openFor == TOpenFor::kReading ? O_RDONLY : O_RDWR);
}

TResult<TFolder> FindFolder(std::string_view path) { return TWay(path).ToFolder(); }

bool IsAnotherUsersLink(const TFolder& folder, const std::string& name) {
    struct stat link = {};
    struct stat folderStatus = {};
    return fstatat(DescriptorOf(folder), NameIn(folder, name).c_str(), &link,
                   AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISLNK(link.st_mode) && StatusOfFolder(folder, folderStatus) &&
           !MayFollow(folderStatus, link);
}

TResult<TDescriptor> OpenExisting(const TFolder& folder, const std::string& name) {
    return OpenRegularFile(folder, name, O_RDWR);
}

std::error_code PutInPlace(const TFolder& folder, const std::string& from, const std::string& to) {
    const int descriptor = DescriptorOf(folder);
    if (renameat(descriptor, from.c_str(), descriptor, to.c_str()) != 0) return LastError();
    return {};
}

std::error_code Rename(const TFolder& folder, const std::string& from, const std::string& to) {
    const int descriptor = DescriptorOf(folder);
    if (renameat2(descriptor, from.c_str(), descriptor, to.c_str(), RENAME_NOREPLACE) == 0) {
        return {};
    }
    const std::error_code error = LastError();
    // File systems that cannot refuse to replace (some FUSE and network ones) are asked first.
    if (error != std::errc::invalid_argument && error != std::errc::function_not_supported) {
        return error;
    }
    struct stat taken = {};
    if (fstatat(descriptor, to.c_str(), &taken, AT_SYMLINK_NOFOLLOW) == 0) return Error(EEXIST);
    return PutInPlace(folder, from, to);
}

void RemoveQuietly(const TFolder& folder, const std::string& name) {
    unlinkat(DescriptorOf(folder), name.c_str(), 0);
}

namespace {

// Whether `status` is of a regular file of the player's.
bool IsPlayersFile(const struct stat& status) {
    return S_ISREG(status.st_mode) && status.st_uid == geteuid();
}

}  // namespace

bool IsPlayersFile(const TFolder& folder, const std::string& name) {
    struct stat named = {};
    return fstatat(DescriptorOf(folder), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           IsPlayersFile(named);
}

void RemoveIfLeftOver(const TFolder& folder, const std::string& name) {
    const int descriptor = DescriptorOf(folder);
    if (!IsPlayersFile(folder, name)) return;
    struct stat named = {};
    const int file =
        openat(descriptor, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) return;
    // Marked by nobody, the player's, and still the file of that name: a save that ended after
    // this looked at the name has not put another file in its place.
    struct stat opened = {};
    if (flock(file, LOCK_EX | LOCK_NB) == 0 && fstat(file, &opened) == 0 && IsPlayersFile(opened) &&
        fstatat(descriptor, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
        unlinkat(descriptor, name.c_str(), 0);
    }
    close(file);
}

TResult<std::vector<std::string>> NamesIn(const TFolder& folder) {
    const int listed = openat(DescriptorOf(folder), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) return LastError();
    DIR* const entries = fdopendir(listed);
    if (entries == nullptr) {
        const std::error_code error = LastError();
        close(listed);
        return error;
    }
    TResult<std::vector<std::string>> names;
    for (errno = 0; const dirent* entry = readdir(entries); errno = 0) {
        names.value.emplace_back(entry->d_name);
    }
    names.error = LastError();  // readdir's end, or its failure
    closedir(entries);
    return names;
}

TResult<TFileIdentity> IdentityOf(const TFolder& folder, const std::string& name) {
    return IdentityAt(DescriptorOf(folder), name, AT_SYMLINK_NOFOLLOW);
}

std::error_code SyncFolder(const TFolder& folder) {
    const int synced = openat(DescriptorOf(folder), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (synced < 0) {
        const std::error_code error = LastError();
        // A folder the player may write but not read cannot be opened to be synced; its names
        // reach the disk with the file system's journal.
        return error == std::errc::permission_denied ? std::error_code() : error;
    }
    const std::error_code error = fsync(synced) == 0 ? std::error_code() : LastError();
    close(synced);
    // Some file systems cannot sync a folder (EINVAL) and keep their names safe by other means.
    return error == std::errc::invalid_argument ? std::error_code() : error;
}

TResult<TFileStatus> StatusOf(TDescriptor file) {
    struct stat status = {};
    if (fstat(file, &status) != 0) return LastError();
    const TResult<TFileIdentity> identity = IdentityAt(file, "", AT_EMPTY_PATH);
    if (identity.error) return identity.error;
    return TFileStatus{identity.value, static_cast<std::uint64_t>(status.st_nlink),
                       S_ISREG(status.st_mode) && (status.st_mode & S_IWUSR) != 0};
}

TResult<std::size_t> ReadSome(TDescriptor file, char* bytes, std::size_t count) {
    for (;;) {
        const ssize_t read = ::read(file, bytes, count);
        if (read >= 0) return {static_cast<std::size_t>(read)};
        const std::error_code error = LastError();
        if (error != std::errc::interrupted) return error;
    }
}

TResult<std::size_t> WriteSome(TDescriptor file, const char* bytes, std::size_t count) {
    for (;;) {
        const ssize_t written = ::write(file, bytes, count);
        if (written >= 0) return {static_cast<std::size_t>(written)};
        const std::error_code error = LastError();
        if (error != std::errc::interrupted) return error;
    }
}

std::error_code Seek(TDescriptor file, std::uint64_t offset) {
    if (lseek(file, static_cast<off_t>(offset), SEEK_SET) < 0) return LastError();
    return {};
}

std::error_code Truncate(TDescriptor file, std::uint64_t size) {
    if (ftruncate(file, static_cast<off_t>(size)) != 0) return LastError();
    return {};
}

std::error_code Sync(TDescriptor file) {
    if (fsync(file) != 0) return LastError();
    return {};
}

std::error_code Close(TDescriptor file) {
    if (close(file) != 0) return LastError();
    return {};
}

void StartWriteback(TDescriptor file, std::uint64_t offset, std::uint64_t length) {
    sync_file_range(file, static_cast<off64_t>(offset), static_cast<off64_t>(length),
                    SYNC_FILE_RANGE_WRITE);
}

std::error_code Reserve(TDescriptor file, std::uint64_t offset, std::uint64_t length) {
    if (fallocate(file, 0, static_cast<off_t>(offset), static_cast<off_t>(length)) != 0) {
        return LastError();
    }
    return {};
}

std::error_code ReserveKeepingLength(TDescriptor file, std::uint64_t length) {
    if (length == 0) return {};
    if (fallocate(file, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(length)) == 0) return {};
    const std::error_code error = LastError();
    const bool cannot =
        error == std::errc::operation_not_supported || error == std::errc::function_not_supported;
    return cannot ? std::error_code() : error;
}

std::error_code ZeroKeepingSpace(TDescriptor file, std::uint64_t length) {
    const int mode = FALLOC_FL_ZERO_RANGE | FALLOC_FL_KEEP_SIZE;
    if (fallocate(file, mode, 0, static_cast<off_t>(length)) != 0) return LastError();
    return {};
}

namespace {

// Sets the permission bits, where the file system keeps any.
std::error_code GiveMode(TDescriptor file, mode_t mode) {
    if (fchmod(file, mode) == 0) return {};
    const std::error_code error = LastError();
    // Some file systems keep no modes (FAT, some network shares): there the new file has the
    // modes all its files have, and the save goes on.
    return CannotKeepModes(error.value()) ? std::error_code() : error;
}

// The process's umask, which only Linux tells without changing it (from 4.7 on, in
// /proc/self/status); where it does not, the strictest.
mode_t CurrentUmask() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("Umask:")) {
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
        }
    }
    return 0077;
}

}  // namespace

std::error_code TakeOwnerAndMode(TDescriptor model, TDescriptor file) {
    struct stat status = {};
    if (fstat(model, &status) != 0) return LastError();
    // Only an administrator may give a file away; anyone may pass it to a group of their own.
    if (fchown(file, status.st_uid, status.st_gid) != 0) {
        [[maybe_unused]] const int ignored = fchown(file, -1, status.st_gid);
    }
    return GiveMode(file, status.st_mode & 0777);
}

std::error_code GiveUsualMode(TDescriptor file) { return GiveMode(file, 0666 & ~CurrentUmask()); }

// The mark is flock's on the file itself, held by a descriptor of the mark's own that shares the
// file's open file description: the lock lives until the last of them is closed, or its copy
// ends, however it ends.
struct TMark::TState {
    explicit TState(int opened) : duplicate(opened) {}
    TState(const TState&) = delete;
    TState& operator=(const TState&) = delete;
    ~TState() { close(duplicate); }

    int duplicate;
};

TResult<TMark> MarkInUse(const TFolder&, const std::string&, TDescriptor file) {
    const int duplicate = fcntl(file, F_DUPFD_CLOEXEC, 0);
    if (duplicate < 0) return LastError();
    TMark mark(std::make_shared<const TMark::TState>(duplicate));
    if (flock(duplicate, LOCK_EX | LOCK_NB) == 0) return mark;
    const std::error_code error = LastError();
    if (error == std::errc::operation_would_block) return error;
    return TMark();  // no locks here
}

TResult<TMarkedFile> CreateTemporaryFile(const TFolder& folder, const std::string& name,
                                         TAccess access) {
    // O_EXCL fails on any existing name, a link included, so nothing is followed or reused.
    const mode_t mode = access == TAccess::kUsual ? 0666 : 0600;
    const int descriptor = DescriptorOf(folder);
    const int file = openat(descriptor, name.c_str(), kFileFlags | O_CREAT | O_EXCL, mode);
    if (file < 0) return LastError();
    // The mark can only come once the file is there: another copy that took it for a leftover
    // meanwhile has marked it first, or removed its name already.
    TResult<TMark> mark = MarkInUse(folder, name, file);
    struct stat opened = {};
    struct stat named = {};
    const bool stillNamed = !mark.error && fstat(file, &opened) == 0 &&
                            fstatat(descriptor, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                            named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
    if (!stillNamed) {
        close(file);
        return Error(EEXIST);
    }
    return TMarkedFile{file, std::move(mark.value)};
}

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

// The current folder, as a failure to lock names it: "." where its path cannot be had (it has
// been removed).
std::string CurrentFolderName() {
    std::error_code error;
    const fs::path folder = fs::current_path(error);
    return error ? std::string(".") : folder.string();
}

}  // namespace

TFolderLockHandle::TFolderLockHandle() : state_(std::make_unique<TState>()) {
    state_->folder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (state_->folder >= 0) return;
    const int error = errno;
    // A folder the player may enter and write but not read cannot be opened to be locked: the
    // game goes on unlocked there, as where the file system keeps no locks.
    if (error != EACCES) ThrowFileError(CurrentFolderName(), error);
}

// Closing the folder lets go of the lock and the mark, as the system does for a copy that ends.
TFolderLockHandle::~TFolderLockHandle() {
    if (state_->folder >= 0) close(state_->folder);
}

TFolderLockHandle::TTry TFolderLockHandle::TryToTake() {
    if (state_->folder < 0) return TTry::kNoLocksHere;
    for (;;) {
        if (flock(state_->folder, LOCK_EX | LOCK_NB) == 0) return TTry::kTaken;
        const int error = errno;
        if (error == EWOULDBLOCK) return TTry::kHeld;
        if (KeepsNoLocks(error)) return TTry::kNoLocksHere;
        // Any other failure (an I/O error) is reported: going on unlocked could lose a game.
        if (error != EINTR) ThrowFileError(CurrentFolderName(), error);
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

int ErrnoOf(const std::error_code& error) { return error.default_error_condition().value(); }

bool HeldByAnotherProgram(const std::error_code&) { return false; }

std::string Describe(const std::error_code& error) { return error.message(); }

}  // namespace os
