/*
 * Reads a disk file through one Windows handle, kept as an integer between calls and turned back
 * by Handle() for each use. The constructor opens it and refuses what is not a disk file, Read
 * fills a buffer from the handle's current position, and Identity asks the handle, not the path,
 * what the file is now. Failures pass through Fail, which picks the course error by the system's
 * code and, for a code it has no case for, adds the text from SystemMessage.
 */
#include <windows.h>

#include <algorithm>
#include <string>

#include "course_error.h"
#include "read_only_file.h"

namespace {

// The system allocates the text itself, hence the pointer passed by address and the LocalFree. The
// conversion runs twice, first without a buffer to learn the size in UTF-8. `length` leaves out
// the closing zero, so none gets into the message. The line end that system messages carry is cut
// off, and if nothing is left the number stands in for the text.
std::string SystemMessage(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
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
    return message.empty() ? "код ошибки " + std::to_string(error) : message;
}

[[noreturn]] void Fail(const std::string& name, DWORD error) {
    // No case breaks: each relies on its course_error call to throw.
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            course_error::NoFile(name);
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            course_error::HeldByAnotherProgram(name);
        case ERROR_ACCESS_DENIED:
            course_error::NoAccess(name);
        default:
            course_error::CannotRead(name, SystemMessage(error));
    }
}

HANDLE Handle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

// Shared for reading, writing and deleting, so that the game goes on saving, replacing and
// removing the file while it is read here: Windows refuses a rename over a file open without
// delete sharing. A folder is opened by nothing but backup semantics, so asking for it here
// fails with the access error, which is told apart by the name's attributes.
TReadOnlyFile::TReadOnlyFile(const std::filesystem::path& path, std::string name)
    : name_(std::move(name)) {
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        // Taken before GetFileAttributesW, which may set a last error of its own.
        const DWORD error = GetLastError();
        const DWORD attributes = GetFileAttributesW(path.c_str());
        // A plain file the player has no rights to gives the same error and goes on to Fail.
        // INVALID_FILE_ATTRIBUTES has every bit set, so without its own check it would pass for a
        // folder.
        if (error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
            (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            course_error::NotAFile(name_);
        }
        Fail(name_, error);
    }
    handle_ = reinterpret_cast<std::intptr_t>(handle);
    // CreateFileW opens consoles and pipes by name too; only a disk file goes further.
    if (GetFileType(handle) != FILE_TYPE_DISK) course_error::NotAFile(name_);
}

TReadOnlyFile::~TReadOnlyFile() {
    // As an integer, INVALID_HANDLE_VALUE is -1.
    if (handle_ != -1) CloseHandle(Handle(handle_));
}

std::size_t TReadOnlyFile::Read(std::span<char> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // ReadFile takes at most 4 GiB less one byte a call.
        const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 30));
        DWORD read = 0;
        if (!ReadFile(Handle(handle_), bytes.data() + done, asked, &read, nullptr)) {
            Fail(name_, GetLastError());
        }
        // Success with no bytes is the end of the file.
        if (read == 0) break;
        done += read;
    }
    return done;
}

TFileIdentity TReadOnlyFile::Identity() const {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(Handle(handle_), &information)) Fail(name_, GetLastError());
    const auto wide = [](DWORD high, DWORD low) {
        // Widened before the shift, since a DWORD has only 32 bits to shift: high 1 and low 5 give
        // 4,294,967,301.
        return (static_cast<std::uint64_t>(high) << 32) | low;
    };
    return {information.dwVolumeSerialNumber,
            wide(information.nFileIndexHigh, information.nFileIndexLow),
            wide(information.nFileSizeHigh, information.nFileSizeLow),
            static_cast<std::int64_t>(wide(information.ftLastWriteTime.dwHighDateTime,
                                           information.ftLastWriteTime.dwLowDateTime)) *
                100};
}
