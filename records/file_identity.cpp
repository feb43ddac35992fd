#include "file_identity.h"

#include <sys/stat.h>

#include <cerrno>

#include "file_error.h"

TFileIdentity IdentityOf(const std::filesystem::path& path, const std::string& name) {
    errno = 0;
#ifdef _WIN32
    struct _stat64 status {};
    if (_wstat64(path.c_str(), &status) != 0) ThrowFileError(name, errno);
    const std::int64_t writtenAt = static_cast<std::int64_t>(status.st_mtime) * 1'000'000'000;
#else
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) ThrowFileError(name, errno);
    const std::int64_t writtenAt =
        static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
#endif
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
            static_cast<std::uint64_t>(status.st_size), writtenAt};
}
