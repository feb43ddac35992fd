#pragma once

// The game's file calls on Windows, where other programs (a virus scanner, an indexer, a backup
// tool) hold files open for a moment, names may be longer than MAX_PATH, and a file carries
// what the player set on it (attributes, access rights, streams).
#ifdef _WIN32

#include <windows.h>

#include <filesystem>
#include <string>
#include <system_error>

// The error of the last failed Windows call.
std::error_code LastWindowsError();

// The name Windows' calls take for `path`, in its long form ("\\?\C:\..."): any length, taken
// as it is spelled.
std::wstring LongPath(const std::filesystem::path& path);

// Opens `path` as CreateFileW does, sharing it with every other program; a file another
// program holds without sharing is waited for a while (about 2 s) before the sharing violation
// is reported.
HANDLE OpenSharedFile(const std::filesystem::path& path, DWORD access, DWORD disposition);

// Whether anything is at `path`.
bool ExistsAt(const std::filesystem::path& path);

// Puts the new file `replacement` in the place of `target`, keeping what the player set on an
// existing target (ReplaceFileW), waited for a while as above where another program holds it.
void ReplaceFile(const std::filesystem::path& replacement, const std::filesystem::path& target,
                 std::error_code& error);

// Renames `from` to `to`, which must not exist.
void RenameFile(const std::filesystem::path& from, const std::filesystem::path& to,
                std::error_code& error);

// Removes the file `path`, unchecked: for temporary files.
void RemoveFileQuietly(const std::filesystem::path& path);

// The file a save of `path` must write: the file itself, or, when it is a link, the file the
// link leads to, by its full name.
std::filesystem::path FileBehindLinks(const std::filesystem::path& path);

#endif
