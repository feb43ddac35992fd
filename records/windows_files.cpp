// The game's file calls on Windows, where other programs (a virus scanner, an indexer, a backup
// tool) hold files open for a moment, names may be longer than MAX_PATH, a file carries what the
// player set on it (attributes, access rights, streams), and a folder is reached by its path.
#include <windows.h>
// After windows.h, which they need.
#include <aclapi.h>
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "file_error.h"
#include "system_files.h"

namespace fs = std::filesystem;

namespace os {

namespace {

// How long a file another program holds is waited for: a scanner or an indexer lets go within
// a moment; one that holds it longer is reported.
constexpr std::chrono::milliseconds kWaitForOthers{2000};
// How often a held file is tried again in that while: a hundred times, each costing next to
// nothing beside the wait.
constexpr std::chrono::milliseconds kRetryPause{20};
// The C runtime takes at most an int's worth of bytes a call.
constexpr std::size_t kLargestTransfer = std::size_t{1} << 30;

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// What the player may set on a file that a save keeps: all but read-only, which a save refuses.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

std::error_code LastWindowsError() {
    return std::error_code(static_cast<int>(GetLastError()), std::system_category());
}

// The name Windows' calls take for `path`, in its long form ("\\?\C:\..."): any length, taken
// as it is spelled.
std::wstring LongPath(const fs::path& path) {
    const std::wstring& name = path.native();
    if (name.starts_with(L"\\\\?\\")) return name;
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetFullPathNameW(name.c_str(), DWORD(full.size()), full.data(), nullptr);
        if (length == 0) return name;  // the call that takes it reports what is wrong
        if (length < full.size()) {
            full.resize(length);
            break;
        }
        full.resize(length);
    }
    if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);  // \\server\share
    return L"\\\\?\\" + full;
}

bool HeldByAnother(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

// Runs `attempt` until it succeeds, fails otherwise than `held` says, or the wait is over; the
// last error stays Windows' last error.
template <class Attempt, class Held>
bool RetryWhileHeld(Attempt attempt, Held held) {
    const auto deadline = std::chrono::steady_clock::now() + kWaitForOthers;
    for (;;) {
        if (attempt()) return true;
        const DWORD error = GetLastError();
        if (!held(error) || std::chrono::steady_clock::now() >= deadline) {
            SetLastError(error);
            return false;
        }
        std::this_thread::sleep_for(kRetryPause);
    }
}

// Opens `path` as CreateFileW does, sharing it with every other program; a file another
// program holds without sharing is waited for a while before the sharing violation is reported.
HANDLE OpenSharedFile(const fs::path& path, DWORD access, DWORD disposition, DWORD flags = 0) {
    const std::wstring name = LongPath(path);
    HANDLE file = INVALID_HANDLE_VALUE;
    RetryWhileHeld(
        [&] {
            file = CreateFileW(name.c_str(), access, kShareAll, nullptr, disposition,
                               flags | FILE_ATTRIBUTE_NORMAL, nullptr);
            return file != INVALID_HANDLE_VALUE;
        },
        HeldByAnother);
    return file;
}

std::uint64_t Joined(DWORD high, DWORD low) { return (std::uint64_t{high} << 32) | low; }

TResult<BY_HANDLE_FILE_INFORMATION> InformationOf(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file, &information)) return LastWindowsError();
    return information;
}

// Windows' own facts of the file or folder `path`: its volume, index, length and time.
TResult<BY_HANDLE_FILE_INFORMATION> InformationOf(const fs::path& path, DWORD flags) {
    const HANDLE file = OpenSharedFile(path, FILE_READ_ATTRIBUTES, OPEN_EXISTING, flags);
    if (file == INVALID_HANDLE_VALUE) return LastWindowsError();
    const TResult<BY_HANDLE_FILE_INFORMATION> information = InformationOf(file);
    CloseHandle(file);
    return information;
}

// Windows' times are in ticks of 100 ns.
std::int64_t Nanoseconds(const FILETIME& time) {
    return static_cast<std::int64_t>(Joined(time.dwHighDateTime, time.dwLowDateTime)) * 100;
}

TFileIdentity IdentityFrom(const BY_HANDLE_FILE_INFORMATION& information) {
    return {information.dwVolumeSerialNumber,
            Joined(information.nFileIndexHigh, information.nFileIndexLow),
            Joined(information.nFileSizeHigh, information.nFileSizeLow),
            Nanoseconds(information.ftLastWriteTime), Nanoseconds(information.ftCreationTime)};
}

// A file's or folder's identity in a name: its volume's serial number and its index.
std::wstring IdentityOf(const BY_HANDLE_FILE_INFORMATION& information) {
    return std::to_wstring(information.dwVolumeSerialNumber) + L"-" +
           std::to_wstring(Joined(information.nFileIndexHigh, information.nFileIndexLow));
}

// The error the C runtime's call just made reports in errno. Called first thing after the
// call, so that nothing can have changed errno in between.
std::error_code LastRuntimeError() { return {errno, std::generic_category()}; }

std::error_code Error(std::errc error) { return std::make_error_code(error); }

}  // namespace

struct TFolder::TState {
    std::wstring path;      // in its long form
    std::wstring identity;  // its volume's serial number and its index, whatever its spelling
};

namespace {

// As many links as are followed before a save gives up, as on Linux.
constexpr int kMostLinksFollowed = 40;

// The game's names are UTF-8; Windows' are UTF-16.
fs::path PathOfName(const std::string& name) {
    return fs::path(std::u8string(name.begin(), name.end()));
}

std::string NameOf(const fs::path& path) {
    const std::u8string name = path.filename().u8string();
    return std::string(name.begin(), name.end());
}

std::wstring PathIn(const TFolder& folder, const std::string& name) {
    return (fs::path(folder.State().path) / PathOfName(name)).native();
}

// Whether `sid` is the user this program runs as.
bool IsTheUser(PSID sid) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<char> user(size);
    const bool known = size > 0 && GetTokenInformation(token, TokenUser, user.data(), size, &size);
    CloseHandle(token);
    return known && EqualSid(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, sid);
}

enum class TOwner {
    kPlayer,
    kTrusted,  // an administrator, or the system, whom the player trusts as much as themselves
    kAnother,  // another user, or one that cannot be told
};

// Who owns what `path` names itself: a link, not what it leads to.
TOwner OwnerOf(const std::wstring& path) {
    const HANDLE file =
        CreateFileW(path.c_str(), READ_CONTROL, kShareAll, nullptr, OPEN_EXISTING,
                    FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return TOwner::kAnother;
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR security = nullptr;
    const DWORD got = GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner,
                                      nullptr, nullptr, nullptr, &security);
    CloseHandle(file);
    if (got != ERROR_SUCCESS) return TOwner::kAnother;
    const TOwner who = IsTheUser(owner) ? TOwner::kPlayer
                       : IsWellKnownSid(owner, WinBuiltinAdministratorsSid) ||
                               IsWellKnownSid(owner, WinLocalSystemSid)
                           ? TOwner::kTrusted
                           : TOwner::kAnother;
    LocalFree(security);
    return who;
}

// A link (a symbolic link, a junction) is followed only where no other user can have made it:
// it is the player's, an administrator's or the system's. Windows has no folders with the
// sticky bit, so this holds everywhere; a shared folder that others may write (C:\Users\Public)
// above all.
bool MayFollow(const std::wstring& link) { return OwnerOf(link) != TOwner::kAnother; }

// The file at the end of the links at `path`, by the name the handle knows: the link itself
// where it leads to nothing, which a save then replaces.
TResult<std::wstring> FinalPathOf(const std::wstring& path) {
    const HANDLE file = CreateFileW(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return path;
    std::wstring final(MAX_PATH, L'\0');
    DWORD length = 0;
    for (;;) {
        length = GetFinalPathNameByHandleW(file, final.data(), DWORD(final.size()),
                                           FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0 || length < final.size()) break;
        final.resize(length);
    }
    const std::error_code error = length == 0 ? LastWindowsError() : std::error_code();
    CloseHandle(file);
    if (error) return error;
    final.resize(length);
    return final;
}

// Opens `path` as `disposition` says, for reading and writing or for reading only (read in
// order), without following a link: a link that has the name is not opened (ELOOP), nor is a
// folder, and what is no file on a disk is refused (NotAFile()).
TResult<TDescriptor> OpenPath(const std::wstring& path, DWORD disposition,
                              TOpenFor openFor = TOpenFor::kReadingAndWriting) {
    const bool reading = openFor == TOpenFor::kReading;
    const HANDLE file =
        OpenSharedFile(path, reading ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE, disposition,
                       FILE_FLAG_OPEN_REPARSE_POINT | (reading ? FILE_FLAG_SEQUENTIAL_SCAN : 0));
    if (file == INVALID_HANDLE_VALUE) return LastWindowsError();
    const TResult<BY_HANDLE_FILE_INFORMATION> information = InformationOf(file);
    const DWORD attributes = information.value.dwFileAttributes;
    std::error_code refused = information.error;
    if (!refused && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        refused = Error(std::errc::too_many_symbolic_link_levels);
    } else if (!refused &&
               ((attributes & FILE_ATTRIBUTE_DIRECTORY) || GetFileType(file) != FILE_TYPE_DISK)) {
        refused = NotAFile();
    }
    if (refused) {
        CloseHandle(file);
        return refused;
    }
    // Given to the C runtime, in binary mode, and not inherited.
    const int descriptor =
        _open_osfhandle(reinterpret_cast<intptr_t>(file), reading ? _O_RDONLY : 0);
    if (descriptor < 0) {
        const std::error_code error = LastRuntimeError();
        CloseHandle(file);
        return error;
    }
    return descriptor;
}

// The folder of the full path `folder`, opened.
TResult<TFolder> FolderAt(const std::wstring& folder) {
    const TResult<BY_HANDLE_FILE_INFORMATION> information =
        InformationOf(folder, FILE_FLAG_BACKUP_SEMANTICS);
    if (information.error) return information.error;
    return TFolder(std::make_shared<const TFolder::TState>(
        TFolder::TState{folder, IdentityOf(information.value)}));
}

TResult<TFound> Found(const std::wstring& path, TDescriptor file) {
    const fs::path whole(path);
    TResult<TFolder> folder = FolderAt(whole.parent_path().native());
    if (folder.error) {
        if (file >= 0) _close(file);
        return folder.error;
    }
    return TFound{{std::move(folder.value), NameOf(whole), false}, file};
}

// What `path` names at the end of the links at it that may be followed, and its attributes: the
// link itself where it leads to nothing. Only the link at the path's own name is looked at, and
// followed at once to its end (GetFinalPathNameByHandleW): Windows itself follows any link on
// the way, in the folders whose path the player chose.
struct TEnd {
    std::wstring path;
    DWORD attributes = INVALID_FILE_ATTRIBUTES;  // none where nothing has the name
};
TResult<TEnd> EndOf(std::wstring path) {
    for (int followed = 0; followed <= kMostLinksFollowed; ++followed) {
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            const std::error_code error = LastWindowsError();
            if (ErrnoOf(error) == ENOENT) return TEnd{path};
            return error;
        }
        if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return TEnd{path, attributes};
        if (!MayFollow(path)) return AnotherUsersLink();
        const TResult<std::wstring> end = FinalPathOf(path);
        if (end.error) return end.error;
        if (end.value == path) return TEnd{path};
        path = end.value;
    }
    return Error(std::errc::too_many_symbolic_link_levels);
}

}  // namespace

TResult<TFound> FindFile(std::string_view name, TOpenFor openFor) {
    std::wstring path = LongPath(PathOfName(std::string(name)));
    for (int tried = 0; tried <= kMostLinksFollowed; ++tried) {
        const TResult<TEnd> end = EndOf(path);
        if (end.error) return end.error;
        path = end.value.path;
        if (end.value.attributes == INVALID_FILE_ATTRIBUTES) return Found(path, -1);
        if (end.value.attributes & FILE_ATTRIBUTE_DIRECTORY) return NotAFile();
        const TResult<TDescriptor> file = OpenPath(path, OPEN_EXISTING, openFor);
        if (file.error == std::errc::too_many_symbolic_link_levels) continue;  // one took the name
        if (ErrnoOf(file.error) == ENOENT) return Found(path, -1);
        if (file.error) return file.error;
        return Found(path, file.value);
    }
    return Error(std::errc::too_many_symbolic_link_levels);
}

TResult<TFolder> FindFolder(std::string_view path) {
    const TResult<TEnd> end = EndOf(LongPath(PathOfName(std::string(path))));
    if (end.error) return end.error;
    if (end.value.attributes == INVALID_FILE_ATTRIBUTES) {
        return Error(std::errc::no_such_file_or_directory);
    }
    if ((end.value.attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return Error(std::errc::not_a_directory);
    }
    return FolderAt(end.value.path);
}

bool IsAnotherUsersLink(const TFolder& folder, const std::string& name) {
    const std::wstring path = PathIn(folder, name);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
           !MayFollow(path);
}

TResult<TDescriptor> OpenExisting(const TFolder& folder, const std::string& name) {
    return OpenPath(PathIn(folder, name), OPEN_EXISTING);
}

// ReplaceFileW keeps what the player set on the old file; waited for a while, as opening is,
// where another program holds it.
std::error_code PutInPlace(const TFolder& folder, const std::string& from, const std::string& to) {
    const std::wstring replacement = PathIn(folder, from);
    const std::wstring target = PathIn(folder, to);
    // ReplaceFileW keeps them itself; some of its makers (wine) do not: given beforehand too.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        SetFileAttributesW(replacement.c_str(), attributes & kKeptAttributes);
    }
    const bool replaced = RetryWhileHeld(
        [&] {
            // Nothing to replace yet: the new file simply takes the name.
            if (GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES) {
                return MoveFileExW(replacement.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) !=
                       0;
            }
            return ReplaceFileW(target.c_str(), replacement.c_str(), nullptr,
                                REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0;
        },
        [](DWORD failure) {
            // A target held open, about to be deleted by another program, or taken away or put
            // in place by another copy's save meanwhile: both files are then as they were, and
            // the replacing can be tried again.
            return HeldByAnother(failure) || failure == ERROR_ACCESS_DENIED ||
                   failure == ERROR_UNABLE_TO_REMOVE_REPLACED ||
                   failure == ERROR_UNABLE_TO_MOVE_REPLACEMENT || failure == ERROR_FILE_NOT_FOUND ||
                   failure == ERROR_ALREADY_EXISTS;
        });
    return replaced ? std::error_code() : LastWindowsError();
}

std::error_code Rename(const TFolder& folder, const std::string& from, const std::string& to) {
    const std::wstring source = PathIn(folder, from);
    const std::wstring destination = PathIn(folder, to);
    const bool renamed = RetryWhileHeld(
        [&] { return MoveFileExW(source.c_str(), destination.c_str(), 0) != 0; }, HeldByAnother);
    return renamed ? std::error_code() : LastWindowsError();
}

void RemoveQuietly(const TFolder& folder, const std::string& name) {
    DeleteFileW(PathIn(folder, name).c_str());
}

// Windows locks no file without keeping others from its bytes, so the mark is an object named
// after the folder's identity and the file's name there, which the programs of the player's
// session can look for; Windows removes it with its last handle, so a copy that ends leaves none
// behind.
struct TMark::TState {
    explicit TState(HANDLE created) : object(created) {}
    TState(const TState&) = delete;
    TState& operator=(const TState&) = delete;
    ~TState() { CloseHandle(object); }

    HANDLE object;
};

namespace {

// The mark on the name `name` in `folder`, made where no other copy has made it: nothing where
// another has, or where no mark can be made. The name goes into the object's as its hash, so
// that a name of any length makes one.
HANDLE MakeMark(const TFolder& folder, const std::string& name) {
    const std::wstring object = L"Local\\Brosvel-saving-" + folder.State().identity + L"-" +
                                std::to_wstring(std::hash<std::string>()(name));
    const HANDLE mark = CreateEventW(nullptr, TRUE, FALSE, object.c_str());
    if (mark && GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mark);
        return nullptr;
    }
    return mark;
}

}  // namespace

TResult<TMark> MarkInUse(const TFolder& folder, const std::string& name, TDescriptor) {
    const HANDLE mark = MakeMark(folder, name);
    if (!mark) return Error(std::errc::operation_would_block);
    return TMark(std::make_shared<const TMark::TState>(mark));
}

// The name is marked before the file is made: no other copy can then take the file for a
// leftover, which Windows would remove only once the save has closed it. A new file takes the
// access rights of its folder, as every file made there does.
TResult<TMarkedFile> CreateTemporaryFile(const TFolder& folder, const std::string& name, TAccess) {
    TResult<TMark> mark = MarkInUse(folder, name, -1);
    if (mark.error) return Error(std::errc::file_exists);
    const TResult<TDescriptor> file = OpenPath(PathIn(folder, name), CREATE_NEW);
    if (file.error) return file.error;
    return TMarkedFile{file.value, std::move(mark.value)};
}

bool IsPlayersFile(const TFolder& folder, const std::string& name) {
    const std::wstring path = PathIn(folder, name);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0 &&
           OwnerOf(path) == TOwner::kPlayer;
}

void RemoveIfLeftOver(const TFolder& folder, const std::string& name) {
    if (!IsPlayersFile(folder, name)) return;
    const std::wstring path = PathIn(folder, name);
    // Marked by nobody: this marks it while it is removed, so that no save takes its name
    // meanwhile.
    const HANDLE mark = MakeMark(folder, name);
    if (!mark) return;
    DeleteFileW(path.c_str());
    CloseHandle(mark);
}

TResult<std::vector<std::string>> NamesIn(const TFolder& folder) {
    std::error_code error;
    TResult<std::vector<std::string>> names;
    for (fs::directory_iterator entry(fs::path(folder.State().path), error), end;
         !error && entry != end; entry.increment(error)) {
        names.value.push_back(NameOf(entry->path()));
    }
    names.error = error;
    return names;
}

// The C runtime knows a file's time to the second only, and no file index.
TResult<TFileIdentity> IdentityOf(const TFolder& folder, const std::string& name) {
    const TResult<BY_HANDLE_FILE_INFORMATION> information =
        InformationOf(PathIn(folder, name), FILE_FLAG_OPEN_REPARSE_POINT);
    if (information.error) return information.error;
    return IdentityFrom(information.value);
}

// Windows keeps no folder data apart from the file system's own journal.
std::error_code SyncFolder(const TFolder&) { return {}; }

TResult<TFileStatus> StatusOf(TDescriptor file) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file));
    const TResult<BY_HANDLE_FILE_INFORMATION> information = InformationOf(handle);
    if (information.error) return information.error;
    constexpr DWORD kNotWritable = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY;
    const bool writable = GetFileType(handle) == FILE_TYPE_DISK &&
                          (information.value.dwFileAttributes & kNotWritable) == 0;
    return TFileStatus{IdentityFrom(information.value), information.value.nNumberOfLinks, writable};
}

TResult<std::size_t> ReadSome(TDescriptor file, char* bytes, std::size_t count) {
    const int read = _read(file, bytes, static_cast<unsigned>(std::min(count, kLargestTransfer)));
    if (read < 0) return LastRuntimeError();
    return static_cast<std::size_t>(read);
}

TResult<std::size_t> WriteSome(TDescriptor file, const char* bytes, std::size_t count) {
    const int written =
        _write(file, bytes, static_cast<unsigned>(std::min(count, kLargestTransfer)));
    if (written >= 0) return static_cast<std::size_t>(written);
    const std::error_code error = LastRuntimeError();
    // The C runtime reports a full disk as an invalid argument; Windows itself knows better.
    const DWORD windowsError = GetLastError();
    if (windowsError == ERROR_DISK_FULL || windowsError == ERROR_HANDLE_DISK_FULL) {
        return Error(std::errc::no_space_on_device);
    }
    return error;
}

std::error_code Seek(TDescriptor file, std::uint64_t offset) {
    if (_lseeki64(file, static_cast<long long>(offset), SEEK_SET) < 0) return LastRuntimeError();
    return {};
}

std::error_code Truncate(TDescriptor file, std::uint64_t size) {
    // _chsize_s gives its error code instead of setting errno.
    const errno_t error = _chsize_s(file, static_cast<long long>(size));
    if (error != 0) return {error, std::generic_category()};
    return {};
}

std::error_code Sync(TDescriptor file) {
    if (_commit(file) != 0) return LastRuntimeError();
    return {};
}

std::error_code Close(TDescriptor file) {
    if (_close(file) != 0) return LastRuntimeError();
    return {};
}

// Windows has no writing ahead of a sync that a program may start, nor space set aside that
// keeps a file's length: the writes find their room as they go.
void StartWriteback(TDescriptor, std::uint64_t, std::uint64_t) {}
std::error_code Reserve(TDescriptor, std::uint64_t, std::uint64_t) {
    return Error(std::errc::operation_not_supported);
}
std::error_code ReserveKeepingLength(TDescriptor, std::uint64_t) { return {}; }
std::error_code ZeroKeepingSpace(TDescriptor, std::uint64_t) {
    return Error(std::errc::operation_not_supported);
}

// A new file takes the access rights of its folder, as every file made there does.
std::error_code TakeOwnerAndMode(TDescriptor, TDescriptor) { return {}; }
std::error_code GiveUsualMode(TDescriptor) { return {}; }

int ErrnoOf(const std::error_code& error) {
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
    return error.default_error_condition().value();
}

bool HeldByAnotherProgram(const std::error_code& error) {
    return error.category() == std::system_category() &&
           HeldByAnother(static_cast<DWORD>(error.value()));
}

// Windows' own text, in the player's language, as UTF-8; the C++ library's would be in the
// system's code page.
std::string Describe(const std::error_code& error) {
    if (error.category() != std::system_category()) return error.message();
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(error.value()), 0, reinterpret_cast<wchar_t*>(&text), 0,
        nullptr);
    std::string message;
    if (length > 0) {
        const int size =
            WideCharToMultiByte(CP_UTF8, 0, text, int(length), nullptr, 0, nullptr, nullptr);
        message.resize(static_cast<std::size_t>(size));
        WideCharToMultiByte(CP_UTF8, 0, text, int(length), message.data(), size, nullptr, nullptr);
    }
    LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) {
        message.pop_back();
    }
    return message.empty() ? "код ошибки " + std::to_string(error.value()) : message;
}

// Windows locks no folder, so the lock is a mutex named after the folder's identity, shared by
// the programs of the player's session. A waiting copy's mark is an object of a name of its
// own among a few, "…-waiting-0" to "…-waiting-15", which others can look for; Windows removes
// each with its last handle, so a copy that ends leaves none behind.
struct TFolderLockHandle::TState {
    std::wstring name;
    HANDLE mutex = nullptr;
    bool taken = false;
    HANDLE waitingMark = nullptr;
    int waitingSlot = -1;
};

namespace {

// As many copies waiting at once as may say so; a copy beyond them waits unheard.
constexpr int kWaitingSlots = 16;

// The folder's identity whatever its spelling (a mapped drive or its network path, a substituted
// drive, a short name, the letter case of any alphabet): its volume's serial number and its
// file index.
std::wstring FolderIdentity() {
    const TResult<BY_HANDLE_FILE_INFORMATION> folder =
        InformationOf(".", FILE_FLAG_BACKUP_SEMANTICS);
    if (folder.error) ThrowFileError(".", folder.error);
    return IdentityOf(folder.value);
}

std::wstring WaitingMarkName(const std::wstring& lockName, int slot) {
    return lockName + L"-waiting-" + std::to_wstring(slot);
}

}  // namespace

TFolderLockHandle::TFolderLockHandle() : state_(std::make_unique<TState>()) {
    state_->name = L"Local\\Brosvel-" + FolderIdentity();
    state_->mutex = CreateMutexW(nullptr, FALSE, state_->name.c_str());
    if (!state_->mutex) ThrowFileError(".", LastWindowsError());
}

TFolderLockHandle::~TFolderLockHandle() {
    SayWaiting(false);
    if (state_->taken) ReleaseMutex(state_->mutex);
    CloseHandle(state_->mutex);
}

TFolderLockHandle::TTry TFolderLockHandle::TryToTake() {
    const DWORD waited = WaitForSingleObject(state_->mutex, 0);
    if (waited == WAIT_FAILED) ThrowFileError(".", LastWindowsError());
    // An abandoned mutex was held by a copy that ended: it is this one's now.
    state_->taken = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    return state_->taken ? TTry::kTaken : TTry::kHeld;
}

void TFolderLockHandle::SayWaiting(bool waiting) {
    if (!waiting && state_->waitingMark) {
        CloseHandle(state_->waitingMark);
        state_->waitingMark = nullptr;
        state_->waitingSlot = -1;
    }
    for (int slot = 0; waiting && !state_->waitingMark && slot < kWaitingSlots; ++slot) {
        const std::wstring name = WaitingMarkName(state_->name, slot);
        const HANDLE mark = CreateEventW(nullptr, TRUE, FALSE, name.c_str());
        if (mark && GetLastError() == ERROR_ALREADY_EXISTS) {
            CloseHandle(mark);  // another copy's
        } else if (mark) {
            state_->waitingMark = mark;
            state_->waitingSlot = slot;
        }
    }
}

bool TFolderLockHandle::AnotherSaysWaiting() const {
    for (int slot = 0; slot < kWaitingSlots; ++slot) {
        if (slot == state_->waitingSlot) continue;
        const std::wstring name = WaitingMarkName(state_->name, slot);
        const HANDLE mark = OpenEventW(SYNCHRONIZE, FALSE, name.c_str());
        if (mark) {
            CloseHandle(mark);
            return true;
        }
    }
    return false;
}

}  // namespace os
