#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "file_identity.h"

// The system's calls that the game's files are made with, declared once for every system:
// posix_files.cpp defines them for Linux, windows_files.cpp for Windows, and the build takes
// the one of its system. Each does one small thing and says what went wrong as POSIX does, by
// an errno value (or a std::error_code where it names paths), so that the files' own logic
// above them, and what a failure tells the player, is written once.
namespace os {

// An open file: a descriptor of the C library's (on Windows, over a handle Windows opened).
using TDescriptor = int;

// What is at a path. On Windows a link is never followed here.
// Whether the name is taken, by anything: a file, a folder, a link, even one to nothing.
bool NameIsTaken(const std::filesystem::path& path);
// Whether the path leads to nothing: no name, or a link to nothing.
bool LeadsToNothing(const std::filesystem::path& path);
// Whether the path leads to something that is no regular file: a folder, a FIFO, a device.
bool LeadsToANonFile(const std::filesystem::path& path);

enum class TOpening {
    kExisting,  // the file must exist
    kNew,       // the file is made, and nothing may have the name, a link included
};
// Opens `path` for reading and writing, closed on exec and shared with other programs, without
// waiting on anything that is no regular file; -1 with errno set where it cannot.
TDescriptor Open(const std::filesystem::path& path, TOpening opening);
// 0 for a regular file whose permission bits let it be written, as the game has always asked of
// its files (a file marked read-only is refused, whoever runs the program); otherwise EACCES,
// or the errno value of a failure to look.
int CheckWritableFile(TDescriptor file);

// As POSIX's read, write, lseek, ftruncate, fsync and close: -1 with errno set on failure. A
// read or write may move fewer bytes than asked.
long long ReadSome(TDescriptor file, char* bytes, std::size_t count);
long long WriteSome(TDescriptor file, const char* bytes, std::size_t count);
int Seek(TDescriptor file, std::uint64_t offset);
int Truncate(TDescriptor file, std::uint64_t size);
// The file's length; -1 with errno set where it cannot be had.
long long LengthOf(TDescriptor file);
// How many names the file has (its hard links); -1 where that cannot be had.
long long NameCountOf(TDescriptor file);
int Sync(TDescriptor file);
int Close(TDescriptor file);

// Starts writing the bytes to disk without waiting, where the system offers it.
void StartWriteback(TDescriptor file, std::uint64_t offset, std::uint64_t length);
// Sets disk space aside from `offset` on, making the file at least that long: false where the
// system will not, for want of room or of a way to do it.
bool Reserve(TDescriptor file, std::uint64_t offset, std::uint64_t length);
// Sets disk space aside for the first `length` bytes, keeping the file's length: 0 when done or
// where the system cannot set space aside at all, otherwise the errno value (ENOSPC: no room).
int ReserveKeepingLength(TDescriptor file, std::uint64_t length);
// Turns the first `length` bytes into zeros, keeping their disk space: false where the system
// cannot (a file system without FALLOC_FL_ZERO_RANGE, Windows) or fails to.
bool ZeroKeepingSpace(TDescriptor file, std::uint64_t length);
// Gives `file` the owner, group and permission bits of `model`, as far as the program may set
// them and the file system keeps them: 0, or the errno value of a failure that matters.
int TakeOwnerAndMode(TDescriptor model, TDescriptor file);
// Makes the names in `folder` durable, a rename into it included: 0, or an errno value.
int SyncFolder(const std::filesystem::path& folder);

// The file a save of `path` must write: the path itself, or the file its links lead to (which
// may not exist yet), relative where the links are. None where a link on the way is another
// user's in a folder that others may write and that has the sticky bit: one that user may have
// planted there, leading to any file of the player's. A link there is followed only when it is
// the player's or the folder owner's, as Linux follows links there for opening, whatever it is
// set to do.
std::optional<std::filesystem::path> FileBehindLinks(const std::filesystem::path& path,
                                                     std::error_code& error);
// Puts the complete new file `from` in the place of `to`, whole or not at all, keeping what the
// player set on an existing `to` where the system keeps more than the bits above.
void PutInPlace(const std::filesystem::path& from, const std::filesystem::path& to,
                std::error_code& error);
// Renames `from` to `to`, a name no file has: fails with EEXIST where one has taken it.
void Rename(const std::filesystem::path& from, const std::filesystem::path& to,
            std::error_code& error);
// Removes the file `path`, unchecked: for temporary files, which nothing more can be done about.
void RemoveQuietly(const std::filesystem::path& path);
// Marks `file`, a temporary file being written, as in use for as long as it is open, so that
// another copy of the game does not take it for a leftover: false where another copy has just
// done so, and is removing it.
bool MarkInUse(TDescriptor file);
// Removes the temporary file `path` if it is a leftover of a save that was killed: a regular
// file that no copy marks in use. Unchecked, as RemoveQuietly.
void RemoveIfLeftOver(const std::filesystem::path& path);
// What tells this version of the file `path` leads to from any other.
TFileIdentity IdentityOf(const std::filesystem::path& path, std::error_code& error);

// The errno value of a failure the C++ library or the system reported: Windows' own error
// codes are translated, which the C++ library leaves as they are.
int ErrnoOf(const std::error_code& error);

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
