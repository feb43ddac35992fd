#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>

#include "file_identity.h"
#include "system_files.h"

// A file opened only to be read, for the course picture, which looks at the game's files while
// the game may be writing them. It is found as the game finds its files (os::FindFile): only
// through the links the game follows, so never through one another user may have planted in a
// shared folder. It never keeps the game from replacing or removing the file (on Windows it is
// opened with delete sharing), never waits on anything that is no regular file (a FIFO, a
// device), and reads the file its name had when it was opened, whatever takes the name since.
// Every failure throws TCourseError naming the file by `name`. Closed when destroyed: hold one
// only while reading.
class TReadOnlyFile {
public:
    TReadOnlyFile(const std::filesystem::path& path, std::string name);
    TReadOnlyFile(const TReadOnlyFile&) = delete;
    TReadOnlyFile& operator=(const TReadOnlyFile&) = delete;
    ~TReadOnlyFile();

    // Fills `bytes` but at the end of the file; returns how many it read.
    std::size_t Read(std::span<char> bytes);
    // What the open file is now: its length and last write tell whether it changed meanwhile.
    TFileIdentity Identity() const;
    const std::string& Name() const { return name_; }

private:
    std::string name_;
    os::TDescriptor file_ = -1;
};
