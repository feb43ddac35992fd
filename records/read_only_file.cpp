/*
 * Reads a file through the os calls, handing an error they return to course_error under the name
 * given for the file; the descriptor found by the constructor serves Read and Identity until the
 * destructor closes it.
 */
#include "read_only_file.h"

#include "course_error.h"
#include "course_system_error.h"

TReadOnlyFile::TReadOnlyFile(const std::filesystem::path& path, std::string name)
    : name_(std::move(name)) {
    const os::TResult<os::TFound> found = os::FindFile(os::Utf8(path), os::TOpenFor::kReading);
    if (found.error) course_error::OfFile(name_, found.error);
    // The search can end without an error and still find nothing, which a negative descriptor
    // tells.
    if (found.value.file < 0) course_error::NoFile(name_);
    file_ = found.value.file;
}

TReadOnlyFile::~TReadOnlyFile() {
    if (file_ >= 0) os::Close(file_);
}

std::size_t TReadOnlyFile::Read(std::span<char> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const os::TResult<std::size_t> read =
            os::ReadSome(file_, bytes.data() + done, bytes.size() - done);
        if (read.error) course_error::OfFile(name_, read.error);
        // Zero bytes mark the end of the file.
        if (read.value == 0) break;
        done += read.value;
    }
    return done;
}

TFileIdentity TReadOnlyFile::Identity() const {
    const os::TResult<os::TFileStatus> status = os::StatusOf(file_);
    if (status.error) course_error::OfFile(name_, status.error);
    return status.value.identity;
}
