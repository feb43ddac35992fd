#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

// A file created for writing, every operation checked: a failure throws TFileError with `name`,
// the name the player knows the file by.
class TOutputFile {
public:
    enum class TMode {
        kTruncate,   // an existing file is emptied first
        kOverwrite,  // an existing file is written over and cut to length at Close(): cheaper
                     // than freeing its space and taking it again when a large file is rewritten
    };

    TOutputFile(const std::filesystem::path& path, std::string name, TMode mode = TMode::kTruncate);
    TOutputFile(const TOutputFile&) = delete;
    TOutputFile& operator=(const TOutputFile&) = delete;
    // A file still open here was given up after a failure: it is closed unchecked.
    ~TOutputFile();

    void Write(std::span<const char> bytes);
    // Makes what was written durable on disk.
    void Sync();
    void Close();

private:
    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
    std::string name_;
    TMode mode_;
    std::uintmax_t written_ = 0;
};
