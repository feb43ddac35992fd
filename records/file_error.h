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
// A file that has other names and cannot be replaced by name, so is not written at all; in a
// shared folder, where another user may have given it its other name, not read either.
inline constexpr std::string_view kFileWithOtherNames = "У файла есть другие имена";
// Another file, or a link, has taken the name while the game saved it: it is not written.
inline constexpr std::string_view kFileReplacedMeanwhile =
    "Файл заменён другим, пока игра его сохраняла";

// What the player reads of a failure: its cause, then the file's name.
std::string FileMessage(std::string_view fileName, std::string_view cause);

// The cause to report for a system error code (an errno value), or for an error of the system's
// calls (os::, system_files.h), the game's own refusals included.
std::string CauseOf(int errorCode);
std::string CauseOf(const std::error_code& error);

[[noreturn]] void ThrowFileError(std::string_view fileName, int errorCode);
[[noreturn]] void ThrowFileError(std::string_view fileName, const std::error_code& error);
