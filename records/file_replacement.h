#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "file_handle.h"

// Replaces a file whole or not at all: the new content goes to a temporary file of this
// replacement's own beside the file, which takes the file's place only once it is complete and
// on disk. Until then, and after any failure, the file keeps what it held, and the temporary
// file is removed. The replaced file stays the player's: a link in its place stays a link (the
// file it points to is replaced), and the owner, group and permission bits stay as they were.
// Where the folder takes no new file at all, an existing file is written over in place instead,
// synced, as the only way left to save; a failure then names the file and the real cause.
class TFileReplacement {
public:
    explicit TFileReplacement(std::string name);
    TFileReplacement(const TFileReplacement&) = delete;
    TFileReplacement& operator=(const TFileReplacement&) = delete;
    ~TFileReplacement();

    void Write(std::span<const char> bytes);
    void Commit();

private:
    void KeepOwnerAndMode(const TFileHandle& existing);

    std::string name_;
    std::filesystem::path target_;     // the file replaced, after any links
    std::filesystem::path temporary_;  // empty when the file is written in place
    std::optional<TFileHandle> out_;
    std::uint64_t written_ = 0;
    std::uint64_t unsynced_ = 0;  // where the bytes not yet on their way to disk begin
    std::uint64_t reserved_ = 0;  // where the space set aside for the file ends, or was asked to
    bool reserving_ = true;
    bool committed_ = false;
};
