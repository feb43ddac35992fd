#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

// A file operation that failed: the message names the file and the cause, for the player.
class TFileError : public std::runtime_error {
public:
    TFileError(std::string_view fileName, std::string_view cause);
};

inline constexpr std::string_view kFileNotFound = "File not found";
inline constexpr std::string_view kFileAccessDenied = "File access denied";
inline constexpr std::string_view kReadBeyondEndOfFile = "Read beyond end of file";
inline constexpr std::string_view kDiskFull = "Disk full";
// A link in a shared folder that another user made, which a save does not follow.
inline constexpr std::string_view kAnotherUsersLink = "Ссылка другого пользователя в общей папке";
// A file that has other names and cannot be replaced by name, so is not written at all.
inline constexpr std::string_view kFileWithOtherNames = "У файла есть другие имена";

// The cause to report for a system error code (an errno value).
std::string CauseOf(int errorCode);

[[noreturn]] void ThrowFileError(std::string_view fileName, int errorCode);
[[noreturn]] void ThrowFileError(std::string_view fileName, const std::error_code& error);
