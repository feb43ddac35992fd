#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "system_files.h"

// An open file of the operating system's, every operation checked: a failure throws TFileError
// with `name`, the name the player knows the file by. Only regular files are ever opened:
// anything else in a file's place (a directory, a FIFO, a device, a socket) is refused at once
// with the access error, and nothing waits on it. Closed on exec, so that no program the game
// might start holds the game's files.
class TFileHandle {
public:
    // Takes over the open file `descriptor`.
    TFileHandle(os::TDescriptor descriptor, std::string name);
    TFileHandle(TFileHandle&& other) noexcept;
    TFileHandle& operator=(TFileHandle&& other) noexcept;
    TFileHandle(const TFileHandle&) = delete;
    TFileHandle& operator=(const TFileHandle&) = delete;
    // A handle still open here was given up after a failure: it is closed unchecked.
    ~TFileHandle();

    // Fills `bytes` but at the end of the file; returns how many it read.
    std::size_t Read(std::span<char> bytes);
    // Fills `bytes` or fails with the end-of-file error.
    void ReadExactly(std::span<char> bytes);
    void Write(std::span<const char> bytes);
    os::TFileStatus Status() const;
    std::uint64_t Length() const { return Status().identity.size; }
    // Whether the file has more names than the one it was opened by (hard links).
    bool HasOtherNames() const { return Status().names > 1; }
    // Reads and writes from `offset` on.
    void Seek(std::uint64_t offset);
    // Cuts the file to `size` bytes; one that already has that length is left alone.
    void Truncate(std::uint64_t size);
    // Makes what was written durable on disk.
    void Sync();
    // Starts writing the given bytes to disk without waiting, where the system offers it, so
    // that a later Sync() has less left to wait for. Only advice: Sync() reports any failure.
    void StartWriteback(std::uint64_t offset, std::uint64_t length);
    // Sets disk space aside for `length` bytes from `offset`, which makes the file at least
    // that long, so that their writes need not find it a block at a time. Only advice: false
    // where the file system will not, for want of room or of a way to do it. Nothing is lost
    // then: the writes still find what room there is, and whatever was set aside before the
    // failure is the file's until it is cut to its length.
    bool Reserve(std::uint64_t offset, std::uint64_t length);
    // Sets disk space aside for the first `length` bytes, keeping the file's length, so that
    // writing them cannot run out of room: fails with the disk-full error when there is not
    // room for them. Where the system cannot set space aside, nothing is done.
    void ReserveOrFail(std::uint64_t length);
    // Leaves nothing of the content, its space still set aside for `length` bytes: turned into
    // zeros where the system can, otherwise cut to nothing and set aside anew.
    void EraseKeepingRoomFor(std::uint64_t length);
    void Close();

    // Marks this file, of the temporary name `name` in `folder` (or about to take it), as in use
    // for as long as the mark lives (os::MarkInUse): nothing where another copy of the game has
    // just taken it for a leftover.
    std::optional<os::TMark> MarkInUse(const os::TFolder& folder, const std::string& name);

    // Refuses, with the access error, what is no regular file whose permission bits let it be
    // written, as the game has always opened its record files: a file the user has marked
    // read-only is refused, whoever runs the program.
    void RefuseUnlessWritable() const;

    // Gives this file the owner, group and permission bits of `model`, as far as the program
    // may set them: bits always, a group the user belongs to, an owner only as administrator.
    void TakeOwnerAndModeOf(const TFileHandle& model);
    // Gives it the permission bits every new file gets.
    void GiveUsualMode();

private:
    os::TDescriptor descriptor_ = -1;
    std::string name_;
};

// One of the game's files, `name` in the current folder, as a save must write it: through the
// links the game may follow (os::FindFile), and open where it exists, checked as
// RefuseUnlessWritable checks it. A link the game does not follow, and any failure, is a
// TFileError naming the file.
struct TFoundFile {
    os::TPlace place;
    std::optional<TFileHandle> file;
};
TFoundFile FindFile(const std::string& name);

// The same, where the file must exist: the not-found error otherwise.
TFileHandle OpenExisting(const std::string& name);
