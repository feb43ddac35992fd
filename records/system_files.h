#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "file_identity.h"

// The system's calls that the game's files are made with, declared once for every system:
// linux_files.cpp defines them for Linux, windows_files.cpp for Windows, and the build takes the
// one of its system. Each does one small thing and answers in one way: with what it gives, or
// with the std::error_code of its failure (an errno value on Linux, Windows' own code on
// Windows), taken the moment the system reported it. A call that gives nothing answers with the
// error code alone, empty on success. So the files' own logic above them, and what a failure
// tells the player, is written once.
//
// Another user may plant links or files by the game's names at any moment in a folder that
// others may write. So a file is reached from its folder, opened once, by its name there (never
// by a path that might lead elsewhere by the time it is used), and no call here follows a link
// but FindFile and FindFolder, which follow only the links their rule approves.
namespace os {

// What a call gives, or why it could not. A call returns either, as it has.
template <class T>
struct TResult {
    TResult() = default;
    TResult(T given) : value(std::move(given)) {}
    TResult(std::error_code failure) : error(failure) {}

    T value{};
    std::error_code error;  // empty when the call succeeded
};

// An open file: a descriptor of the C library's (on Windows, over a handle Windows opened).
using TDescriptor = int;

// The errno value of an error code given here: Windows' own codes are translated, which the C++
// library leaves as they are.
int ErrnoOf(const std::error_code& error);

// The game's own refusals: FindFile's for a link another user may have planted, and for what is
// no regular file (a folder, a FIFO, a device, a socket), which is not opened, so that nothing
// waits on it. To a caller that reads only an errno value (ErrnoOf), both are the access error.
std::error_code AnotherUsersLink();
std::error_code NotAFile();

// Whether `error` says that another program holds the file and shares it with no one (Windows;
// never elsewhere).
bool HeldByAnotherProgram(const std::error_code& error);

// The system's own words for `error`, in UTF-8.
std::string Describe(const std::error_code& error);

// A path as the calls here take names: in UTF-8, as the game's names are.
std::string Utf8(const std::filesystem::path& path);

// A folder, opened: its names are reached from it, whatever becomes of the path that led to it
// (on Linux its descriptor; on Windows, which reaches names by path only, its full path).
// Its state is each system's own, made and let go of there (hence shared_ptr, which needs no
// complete type here); copies share it.
class TFolder {
public:
    struct TState;

    TFolder() = default;
    explicit TFolder(std::shared_ptr<const TState> state) : state_(std::move(state)) {}

    const TState& State() const { return *state_; }

private:
    std::shared_ptr<const TState> state_;
};

// Where one of the game's files is: its folder, and its name there.
struct TPlace {
    TFolder folder;
    std::string name;
    // Whether others may write the folder, which has the sticky bit (/tmp, a shared folder):
    // there another user may have given a file of the player's another name (a hard link).
    bool shared = false;
};

struct TFound {
    TPlace place;
    TDescriptor file = -1;  // the file there, open; -1 where nothing has the name
};

// How FindFile opens the file it finds: for a save, or only to be read, by a program that only
// looks at the game's files (the course picture) and so must never be in a save's way.
enum class TOpenFor {
    kReadingAndWriting,
    kReading,  // shared with every other program, deleting included (Windows)
};

// Where a save of `path` must write: the name itself, or the file its links lead to, which may
// not exist yet; and that file, opened as `openFor` says, where it exists. `path` is from the
// current folder, or from the root where it is a whole path. Each name on the way is looked at,
// then opened without following a link, so that only the links looked at are followed, however
// the names change meanwhile. A link is followed only where no other user can have planted it:
// anywhere but in a shared folder, and there when it is the player's or the folder owner's, as
// Linux follows links there for opening, whatever it is set to do. Another is refused with
// AnotherUsersLink(), nothing opened through it. What is no regular file is refused with
// NotAFile(), and not opened.
TResult<TFound> FindFile(std::string_view path, TOpenFor openFor = TOpenFor::kReadingAndWriting);
// The folder `path` names, found as FindFile finds a file: ENOTDIR where it is none.
TResult<TFolder> FindFolder(std::string_view path);

// Whether `name` in `folder` is a link that FindFile would refuse.
bool IsAnotherUsersLink(const TFolder& folder, const std::string& name);

// Opens the regular file `name` in `folder` for reading and writing, closed on exec, shared with
// other programs, and following no link: ELOOP where a link has the name, NotAFile() where
// anything else but a file has it.
TResult<TDescriptor> OpenExisting(const TFolder& folder, const std::string& name);
// Whether `name` in `folder` is a regular file of the player's (no link, nor another user's).
bool IsPlayersFile(const TFolder& folder, const std::string& name);

// Puts the complete new file `from` in the place of `to`, whole or not at all, keeping what the
// player set on an existing `to` where the system keeps more than TakeOwnerAndMode does.
std::error_code PutInPlace(const TFolder& folder, const std::string& from, const std::string& to);
// Renames `from` to `to`, a name nothing has: EEXIST where something has taken it.
std::error_code Rename(const TFolder& folder, const std::string& from, const std::string& to);
// Removes the file `name`, unchecked: for temporary files, which nothing more can be done about.
void RemoveQuietly(const TFolder& folder, const std::string& name);
// Removes the temporary file `name` if it is a leftover of a save that was killed: a regular
// file of the player's that no copy marks in use (MarkInUse), marked by this call while it
// removes it. Another user's file is never removed. Unchecked, as RemoveQuietly.
void RemoveIfLeftOver(const TFolder& folder, const std::string& name);
// The names the folder holds; an error where it cannot be listed (one the player may write but
// not read).
TResult<std::vector<std::string>> NamesIn(const TFolder& folder);
// What tells this version of the file `name` from any other.
TResult<TFileIdentity> IdentityOf(const TFolder& folder, const std::string& name);
// Makes the names in the folder durable, a rename into it included.
std::error_code SyncFolder(const TFolder& folder);

// What an open file is.
struct TFileStatus {
    TFileIdentity identity;
    std::uint64_t names = 0;  // its hard links
    // A regular file whose permission bits let it be written, as the game has always asked of
    // its files: a file marked read-only is refused, whoever runs the program.
    bool writableFile = false;
};
TResult<TFileStatus> StatusOf(TDescriptor file);

// As POSIX's read and write, which may move fewer bytes than asked; an interrupted call is made
// again.
TResult<std::size_t> ReadSome(TDescriptor file, char* bytes, std::size_t count);
TResult<std::size_t> WriteSome(TDescriptor file, const char* bytes, std::size_t count);
std::error_code Seek(TDescriptor file, std::uint64_t offset);
std::error_code Truncate(TDescriptor file, std::uint64_t size);
std::error_code Sync(TDescriptor file);
// The descriptor is gone whatever it answers.
std::error_code Close(TDescriptor file);

// Starts writing the bytes to disk without waiting, where the system offers it: only advice,
// which answers nothing.
void StartWriteback(TDescriptor file, std::uint64_t offset, std::uint64_t length);
// Sets disk space aside from `offset` on, making the file at least that long: an error where
// the system will not, for want of room or of a way to do it.
std::error_code Reserve(TDescriptor file, std::uint64_t offset, std::uint64_t length);
// Sets disk space aside for the first `length` bytes, keeping the file's length: no error when
// done or where the system cannot set space aside at all (ENOSPC: no room).
std::error_code ReserveKeepingLength(TDescriptor file, std::uint64_t length);
// Turns the first `length` bytes into zeros, keeping their disk space: an error where the system
// cannot (a file system without FALLOC_FL_ZERO_RANGE, Windows) or fails to.
std::error_code ZeroKeepingSpace(TDescriptor file, std::uint64_t length);
// Gives `file` the owner, group and permission bits of `model`, as far as the program may set
// them and the file system keeps them: an error only where one that matters fails.
std::error_code TakeOwnerAndMode(TDescriptor model, TDescriptor file);
// Gives `file` the permission bits every new file gets, where it was made kOwnerOnly.
std::error_code GiveUsualMode(TDescriptor file);
// A save's mark on its temporary file, which tells another copy of the game that the file is no
// leftover to remove (RemoveIfLeftOver) for as long as the mark lives, whatever becomes of the
// file's descriptors and names meanwhile. The system lets go of it when its copy ends, however
// it ends, so a killed save leaves only an unmarked file.
class TMark {
public:
    struct TState;

    TMark() = default;
    explicit TMark(std::shared_ptr<const TState> state) : state_(std::move(state)) {}
    TMark(TMark&&) noexcept = default;
    TMark& operator=(TMark&&) noexcept = default;
    TMark(const TMark&) = delete;
    TMark& operator=(const TMark&) = delete;

private:
    std::shared_ptr<const TState> state_;
};
// Marks `file`, about to take the temporary name `name` in `folder`, as in use: EWOULDBLOCK
// where another copy has marked that, to remove it as a leftover. Where the system keeps no
// marks (a file system without locks), nothing marks it.
TResult<TMark> MarkInUse(const TFolder& folder, const std::string& name, TDescriptor file);

enum class TAccess {
    kUsual,      // the permission bits every new file gets
    kOwnerOnly,  // only the owner's (0600), for a temporary file of a name no one foresaw
};
struct TMarkedFile {
    TDescriptor file = -1;
    TMark mark;
};
// Creates the temporary file `name` in `folder`, opened as OpenExisting does and marked in use,
// where nothing has the name, a link included, and no other copy marks it: EEXIST otherwise.
// Nothing is followed or reused, and no other copy removes it as a leftover meanwhile.
TResult<TMarkedFile> CreateTemporaryFile(const TFolder& folder, const std::string& name,
                                         TAccess access);

// The system's lock on the current folder, which every copy of the game working there shares,
// and the mark by which a copy says that it is waiting for it. The marks are the system's, as
// the lock is: a copy that ends, however, leaves neither behind. TFolderLock waits with them.
class TFolderLockHandle {
public:
    enum class TTry {
        kTaken,
        kHeld,         // another copy has it
        kNoLocksHere,  // the file system keeps no locks, or the folder cannot be opened to lock
    };

    // Opens what the lock is taken on: TFileError where that fails otherwise than above.
    TFolderLockHandle();
    TFolderLockHandle(const TFolderLockHandle&) = delete;
    TFolderLockHandle& operator=(const TFolderLockHandle&) = delete;
    // Lets go of the lock and the mark.
    ~TFolderLockHandle();

    // One try, which never waits; a failure other than these is TFileError.
    TTry TryToTake();
    // Says that this copy waits for the lock, or no longer does. Where the system cannot, no one
    // hears it.
    void SayWaiting(bool waiting);
    // Whether another copy says it waits.
    bool AnotherSaysWaiting() const;

private:
    struct TState;
    std::unique_ptr<TState> state_;
};

}  // namespace os
