#pragma once

#include <cstdio>
#include <span>
#include <string>

// An existing record file, opened for reading and writing as the game has always opened them
// (so a read-only file is refused), though only read. Every operation is checked: a failure
// throws TFileError naming the file.
class TInputFile {
public:
    explicit TInputFile(std::string name);
    TInputFile(const TInputFile&) = delete;
    TInputFile& operator=(const TInputFile&) = delete;
    ~TInputFile();

    // Fills `bytes` but at the end of the file; returns how many it read.
    std::size_t Read(std::span<char> bytes);
    // Fills `bytes` or fails with the end-of-file error.
    void ReadExactly(std::span<char> bytes);
    void Close();

private:
    std::FILE* file_ = nullptr;
    std::string name_;
};
