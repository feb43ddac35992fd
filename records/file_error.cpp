/*
 * Words a failed file operation for the player and throws it as a TFileError. CauseOf turns an
 * error code into a cause, and FileMessage joins that cause to the file's name.
 */
#include "file_error.h"

#include <cerrno>
#include <cstring>

#include "system_files.h"

TFileError::TFileError(std::string_view fileName, std::string_view cause)
    : std::runtime_error(FileMessage(fileName, cause)) {}

// The cause "Disk full" and the name "a" give: Disk full: "a".
std::string FileMessage(std::string_view fileName, std::string_view cause) {
    return std::string(cause) + ": \"" + std::string(fileName) + "\"";
}

std::string CauseOf(int errorCode) {
    switch (errorCode) {
        case ENOENT:
            return std::string(kFileNotFound);
        case EACCES:
        case EPERM:
        // A directory in the file's place and a read-only file system are told in the same words
        // as missing permissions.
        case EISDIR:
        case EROFS:
            return std::string(kFileAccessDenied);
        case ENOSPC:
#ifdef EDQUOT
        // A used-up quota reads as a full disk. Not every platform defines this code, hence the
        // condition.
        case EDQUOT:
#endif
            return std::string(kDiskFull);
        default:
            return "I/O error " + std::to_string(errorCode) + " (" + std::strerror(errorCode) + ")";
    }
}

std::string CauseOf(const std::error_code& error) {
    // Compared before ErrnoOf, which would leave only a plain access error of it.
    if (error == os::AnotherUsersLink()) return std::string(kAnotherUsersLink);
    return CauseOf(os::ErrnoOf(error));
}

void ThrowFileError(std::string_view fileName, int errorCode) {
    throw TFileError(fileName, CauseOf(errorCode));
}

void ThrowFileError(std::string_view fileName, const std::error_code& error) {
    throw TFileError(fileName, CauseOf(error));
}
