#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "file_error.h"
#include "file_handle.h"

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
// file cut to the new bytes that reached it, nothing of the old content after them.
//
// Every path is relative to the current folder, so a folder of any depth, or one renamed while
// the game runs, serves as well as any other.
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
    // Puts the new content in the file's place; throws TNotYetOnDisk where that is done but not
    // known to be on disk.
    void Commit();

private:
    bool TakeTheOldFile(std::optional<TFileHandle>& existing);
    void OpenTheOldFile();
    bool CreateTemporaryFile(int& error);
    void KeepOwnerAndMode(const TFileHandle& existing);
    void CopyInPlace();

    std::string name_;
    std::filesystem::path target_;     // the file replaced, after any links
    std::filesystem::path temporary_;  // empty when the file is written in place
    std::optional<TFileHandle> out_;
    std::uint64_t written_ = 0;
    std::uint64_t unsynced_ = 0;  // where the bytes not yet on their way to disk begin
    std::uint64_t reserved_ = 0;  // where the space set aside for the file ends, or was asked to
    bool fresh_ = false;          // the temporary file was made new, empty
    bool reserving_ = true;
    bool committed_ = false;
};

// A replacement whose new file took the old one's place, but whose folder could not be synced
// after: the file holds the new content, which may not be on disk yet.
class TNotYetOnDisk : public TFileError {
public:
    TNotYetOnDisk(std::string_view fileName, int errorCode);
};

// Runs `save`, and gives the TNotYetOnDisk it threw, if any: what it saved is in the files all
// the same, which the caller shows before it reports the failure.
template <class Save>
std::exception_ptr NotYetOnDiskFrom(Save&& save) {
    try {
        save();
    } catch (const TNotYetOnDisk&) {
        return std::current_exception();
    }
    return nullptr;
}

// Removes, from the current folder, the temporary files that replacements of the named files
// left when their program was killed: only the names replacements use, only regular files, and
// none that a replacement under way marks as its own. No listing of the folder is needed.
// Nothing it cannot remove stops the game.
void RemoveLeftoverTemporaryFiles(std::initializer_list<std::string_view> fileNames);
