/*
 * Writes blocks through an unbuffered C stream and counts their bytes, so that Close() can cut an
 * overwritten file to the length written. Sync() needs the stream still open, so it comes before
 * Close().
 */
#include "output_file.h"

#include <cerrno>

#include "file_error.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

TOutputFile::TOutputFile(const std::filesystem::path& path, std::string name, TMode mode)
    : path_(path), name_(std::move(name)), mode_(mode) {
    RefuseReadOnly(path_.string());
    errno = 0;
    if (mode_ == TMode::kOverwrite) {
        file_ = std::fopen(path_.string().c_str(), "r+b");
        // Only a missing file goes on to be created below; any other failure is reported.
        if (!file_ && errno != ENOENT) ThrowFileError(name_, errno);
    }
    if (!file_) file_ = std::fopen(path_.string().c_str(), "wb");
    if (!file_) ThrowFileError(name_, errno);
    // The callers hand over large blocks; the C library's own buffer would only copy them.
    std::setvbuf(file_, nullptr, _IONBF, 0);
}

TOutputFile::~TOutputFile() {
    if (file_) std::fclose(file_);
}

void TOutputFile::Write(std::span<const char> bytes) {
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        ThrowFileError(name_, errno);
    }
    written_ += bytes.size();
}

void TOutputFile::Sync() {
    errno = 0;
    if (std::fflush(file_) != 0) ThrowFileError(name_, errno);
#ifdef _WIN32
    if (_commit(_fileno(file_)) != 0) ThrowFileError(name_, errno);
#else
    if (fsync(fileno(file_)) != 0) ThrowFileError(name_, errno);
#endif
}

void TOutputFile::Close() {
    std::FILE* file = file_;
    file_ = nullptr;
    errno = 0;
    if (std::fclose(file) != 0) ThrowFileError(name_, errno);
    // 60 bytes written over a file of 100 leave its last 40 in place until this cut, which is made
    // by path once the stream is closed.
    if (mode_ == TMode::kOverwrite) {
        std::error_code error;
        std::filesystem::resize_file(path_, written_, error);
        if (error) ThrowFileError(name_, error.default_error_condition().value());
    }
}
