/*
 * Reads a regular file through POSIX calls on one descriptor, which the constructor opens and the
 * destructor closes. Read and Identity go by that descriptor and not by the path, so a rename over
 * the name does not change which file they speak of. A failed system call ends in Fail, which
 * sorts errno into the course errors.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "course_error.h"
#include "read_only_file.h"

namespace {

// The cases have no break: each counts on its course_error call to throw, and one that returned
// would run on into the next case.
[[noreturn]] void Fail(const std::string& name, int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            course_error::NoFile(name);
        case EACCES:
        case EPERM:
            course_error::NoAccess(name);
        case EISDIR:
        case ENXIO:  // a socket
            course_error::NotAFile(name);
        default:
            course_error::CannotRead(name, std::strerror(error));
    }
}

int Descriptor(std::intptr_t handle) { return static_cast<int>(handle); }

}  // namespace

// Without waiting (O_NONBLOCK) on a FIFO with no writer or a device; and only a regular file
// is read: a FIFO, a device or a folder in the file's place is refused before any read.
TReadOnlyFile::TReadOnlyFile(const std::filesystem::path& path, std::string name)
    : name_(std::move(name)) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) Fail(name_, errno);
    handle_ = descriptor;
    struct stat status = {};
    if (fstat(descriptor, &status) != 0) Fail(name_, errno);
    if (!S_ISREG(status.st_mode)) course_error::NotAFile(name_);
}

TReadOnlyFile::~TReadOnlyFile() {
    // Zero is a valid descriptor, so only a negative one means that nothing is open.
    if (handle_ >= 0) close(Descriptor(handle_));
}

std::size_t TReadOnlyFile::Read(std::span<char> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t read = ::read(Descriptor(handle_), bytes.data() + done, bytes.size() - done);
        if (read == 0) break;
        if (read < 0) {
            // A signal came before any byte was read: `done` still holds, and the same read is
            // asked again.
            if (errno == EINTR) continue;
            Fail(name_, errno);
        }
        done += static_cast<std::size_t>(read);
    }
    return done;
}

TFileIdentity TReadOnlyFile::Identity() const {
    struct stat status = {};
    if (fstat(Descriptor(handle_), &status) != 0) Fail(name_, errno);
    // Nanoseconds in one number: 2 s and 5 ns give 2,000,000,005. The cast comes first so that the
    // product is made in 64 bits.
    const std::int64_t writtenAt =
        static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
            static_cast<std::uint64_t>(status.st_size), writtenAt};
}
