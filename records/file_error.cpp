#include "file_error.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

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

void RefuseReadOnly(const std::string& fileName) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(fileName, error);
    if (!error && fs::is_regular_file(status) &&
        (status.permissions() & fs::perms::owner_write) == fs::perms::none) {
        throw TFileError(fileName, kFileAccessDenied);
    }
}
