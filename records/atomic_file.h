#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "output_file.h"

// Replaces a file whole or not at all: the new content goes to a temporary file beside it,
// which takes the file's name only once it is complete and on disk. Until then, and after any
// failure, the file keeps what it held.
class TAtomicFile {
public:
    explicit TAtomicFile(std::string name);
    TAtomicFile(const TAtomicFile&) = delete;
    TAtomicFile& operator=(const TAtomicFile&) = delete;
    // Without a commit, the temporary file is removed.
    ~TAtomicFile();

    void Write(std::span<const char> bytes) { out_->Write(bytes); }
    void Commit();

private:
    std::string name_;
    std::filesystem::path temporary_;
    std::optional<TOutputFile> out_;
    bool committed_ = false;
};
