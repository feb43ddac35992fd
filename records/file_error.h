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

// The cause to report for a system error code (an errno value).
std::string CauseOf(int errorCode);

[[noreturn]] void ThrowFileError(std::string_view fileName, int errorCode);
[[noreturn]] void ThrowFileError(std::string_view fileName, const std::error_code& error);
