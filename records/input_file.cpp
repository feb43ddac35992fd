/*
 * Reads a record file through C stdio, turning failures into TFileError; Read() comes up short
 * only at the end of the file, which ReadExactly() makes an error.
 */
#include "input_file.h"

#include <cerrno>

#include "file_error.h"

TInputFile::TInputFile(std::string name) : name_(std::move(name)) {
    RefuseReadOnly(name_);
    errno = 0;
    file_ = std::fopen(name_.c_str(), "r+b");
    if (!file_) ThrowFileError(name_, errno);
}

TInputFile::~TInputFile() {
    if (file_) std::fclose(file_);
}

std::size_t TInputFile::Read(std::span<char> bytes) {
    errno = 0;
    const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), file_);
    if (read < bytes.size() && std::ferror(file_)) ThrowFileError(name_, errno);
    return read;
}

void TInputFile::ReadExactly(std::span<char> bytes) {
    if (Read(bytes) != bytes.size()) throw TFileError(name_, kReadBeyondEndOfFile);
}

void TInputFile::Close() {
    std::FILE* file = file_;
    // Cleared before fclose, so the destructor does not close the stream again if this throws.
    file_ = nullptr;
    errno = 0;
    if (std::fclose(file) != 0) ThrowFileError(name_, errno);
}
