#include "file_identity.h"

#include <sys/stat.h>

#include <cerrno>

#include "file_error.h"
#include "windows_files.h"

TFileIdentity IdentityOf(const std::filesystem::path& path, const std::string& name) {
    errno = 0;
#ifdef _WIN32
    // The C runtime knows a file's time to the second only, and no file index.
    const HANDLE file = OpenSharedFile(path, FILE_READ_ATTRIBUTES, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) ThrowFileError(name, LastWindowsError());
    BY_HANDLE_FILE_INFORMATION information{};
    const BOOL known = GetFileInformationByHandle(file, &information);
    const std::error_code error = LastWindowsError();
    CloseHandle(file);
    if (!known) ThrowFileError(name, error);
    const auto joined = [](DWORD high, DWORD low) { return (std::uint64_t{high} << 32) | low; };
    const std::uint64_t ticks = joined(information.ftLastWriteTime.dwHighDateTime,
                                       information.ftLastWriteTime.dwLowDateTime);
    return {information.dwVolumeSerialNumber,
            joined(information.nFileIndexHigh, information.nFileIndexLow),
            joined(information.nFileSizeHigh, information.nFileSizeLow),
            static_cast<std::int64_t>(ticks) * 100};  // 100-ns ticks
#else
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) ThrowFileError(name, errno);
    const std::int64_t writtenAt =
        static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
            static_cast<std::uint64_t>(status.st_size), writtenAt};
#endif
}
