#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <system_error>

#include "file_handle.h"
#include "file_identity.h"
#include "saved.h"
#include "system_files.h"

// Replaces a file whole or not at all: the new content goes to a temporary file of this
// replacement's own beside the file, which takes the file's place only once it is complete and
// on disk. Until then, and after any failure, the file keeps what it held, and the temporary
// file is removed. The replaced file stays the player's: a link in its place stays a link (the
// file it points to is replaced), and the owner, group and permission bits stay as they were,
// as far as the file system keeps them.
//
// Where the folder takes no new file, or refuses to let one take the file's place (a shared
// folder with the sticky bit), an existing file is written over in place instead, synced, as
// the only way left to save; a failure then names the file and the real cause, and leaves the
// file cut to the new bytes that reached it, nothing of the old content after them. Only the
// file found when the save began is ever written so, looked at again on the very descriptor
// written through: whatever has taken its name since (another user's link above all) is
// refused, and the player told why.
//
// Every path is relative to the current folder, so a folder of any depth, or one renamed while
// the game runs, serves as well as any other; and once found, the file's folder is held open,
// so that its names are those of that folder, however the path to it changes.
//
// A replacement made under the folder's lock first removes what killed saves of its file left
// (their temporary files): with the lock, no other copy's save of it is under way; without one,
// each save under way marks its temporary file as its own, and keeps it.
class TFileReplacement {
public:
    // Either kind has the new content on disk before it takes the file's place. One reusing the
    // old file, for the move log (large, rewritten by every recorded game), takes the old file
    // itself as its temporary file, renamed out of the way and written over, so that its disk
    // space is used again instead of freed and found anew; the name then holds nothing until the
    // new content is in place. Either way the file's name never holds a mix of old and new, a
    // power cut included.
    enum class TKind { kNew, kReusingTheOldFile };

    explicit TFileReplacement(std::string name, TKind kind = TKind::kNew);
    TFileReplacement(const TFileReplacement&) = delete;
    TFileReplacement& operator=(const TFileReplacement&) = delete;
    ~TFileReplacement();

    // Whether the file is being written over in place, no temporary file being possible.
    bool WritesInPlace() const { return temporary_.empty(); }
    // Sets the disk space for a content of `size` bytes aside before the first byte is written
    // over, where the system can: a disk without room fails now, with the old file whole. Then
    // erases the old content, so that a kill while the new one is written leaves nothing of the
    // old after the new bytes that reached the file (zeros at most).
    void ReserveInPlace(std::uint64_t size);

    void Write(std::span<const char> bytes);
    // Puts the new content in the file's place, and tells whether it is known to be on disk.
    TSaved Commit();
    // What is in the file's place now, looked at by its name: after another copy's save it is
    // that save's file.
    TFileIdentity IdentityInPlace() const;

private:
    void RemoveLeftovers() const;
    bool TakeTheOldFile(std::optional<TFileHandle>& existing);
    void WriteOverTheOldFile(TFileHandle old);
    std::error_code CreateTemporaryFile();
    void KeepOwnerAndMode(const TFileHandle& existing);
    TFileHandle ReopenTheFileFound(const std::error_code& refused) const;
    [[noreturn]] void RefuseWhatTookTheName(const std::error_code& error) const;
    TSaved CopyInPlace(const std::error_code& refused);
    TSaved Saved(const std::error_code& folderError) const;

    std::string name_;
    os::TPlace place_;       // the file replaced, after any links: its folder and name there
    std::string temporary_;  // the temporary file's name there; empty when written in place
    // The file at the name when the save began, the only one a save in place may write; none
    // where there was none, or where this save took it away as its temporary file.
    std::optional<TFileIdentity> found_;
    std::optional<TFileHandle> out_;
    os::TMark mark_;  // on the temporary file, until it has the file's place or is removed
    std::uint64_t written_ = 0;
    std::uint64_t unsynced_ = 0;  // where the bytes not yet on their way to disk begin
    std::uint64_t reserved_ = 0;  // where the space set aside for the file ends, or was asked to
    bool fresh_ = false;          // the temporary file was made new, empty
    bool ownerOnly_ = false;      // made for the owner alone, with no old file to take bits from
    bool reserving_ = true;
    bool committed_ = false;
};

// Whether a replacement of the file at `place` is under way, as far as its folder shows: a
// regular file of the player's has one of the names a replacement writes under (a fixed temporary
// name, or, where the folder can be listed, one no one could foresee). Another user's files of
// those names are none of the player's saves; a killed save's leftover looks like one under way
// until the next save removes it.
bool ReplacementUnderWay(const os::TPlace& place);
