#include "file_error.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#endif

TFileError::TFileError(std::string_view fileName, std::string_view cause)
    : std::runtime_error(std::string(cause) + ": \"" + std::string(fileName) + "\"") {}

std::string CauseOf(int errorCode) {
    switch (errorCode) {
        case ENOENT:
            return std::string(kFileNotFound);
        case EACCES:
        case EPERM:
        case EISDIR:
        case EROFS:
            return std::string(kFileAccessDenied);
        case ENOSPC:
#ifdef EDQUOT
        case EDQUOT:
#endif
            return std::string(kDiskFull);
        default:
            return "I/O error " + std::to_string(errorCode) + " (" + std::strerror(errorCode) + ")";
    }
}

void ThrowFileError(std::string_view fileName, int errorCode) {
    throw TFileError(fileName, CauseOf(errorCode));
}

int ErrnoOf(const std::error_code& error) {
#ifdef _WIN32
    if (error.category() == std::system_category()) {
        switch (error.value()) {
            case ERROR_FILE_NOT_FOUND:
            case ERROR_PATH_NOT_FOUND:
                return ENOENT;
            case ERROR_ACCESS_DENIED:
            case ERROR_SHARING_VIOLATION:
            case ERROR_LOCK_VIOLATION:
                return EACCES;
            case ERROR_DISK_FULL:
            case ERROR_HANDLE_DISK_FULL:
                return ENOSPC;
            case ERROR_ALREADY_EXISTS:
            case ERROR_FILE_EXISTS:
                return EEXIST;
        }
    }
#endif
    return error.default_error_condition().value();
}

void ThrowFileError(std::string_view fileName, const std::error_code& error) {
    ThrowFileError(fileName, ErrnoOf(error));
}
