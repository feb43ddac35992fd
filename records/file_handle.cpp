/*
 * Owns one open descriptor, together with the name its error messages use, and turns failed system
 * calls into TFileError. A descriptor of -1 means that nothing is owned: moving from a handle or
 * closing it leaves that value, and the destructor then has nothing to close. errno is cleared
 * before the calls whose failure is read from it, so a stale value from earlier work is not
 * reported.
 */
#include "file_handle.h"

#include <cerrno>
#include <utility>

#include "file_error.h"

namespace fs = std::filesystem;

TFileHandle::TFileHandle(os::TDescriptor descriptor, std::string name)
    : descriptor_(descriptor), name_(std::move(name)) {}

TFileHandle::TFileHandle(TFileHandle&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), name_(std::move(other.name_)) {}

TFileHandle& TFileHandle::operator=(TFileHandle&& other) noexcept {
    // Without this test, moving a handle to itself would close its file and lose the descriptor.
    // Otherwise the file held so far is closed first, or it would leak.
    if (this != &other) {
        if (descriptor_ >= 0) os::Close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
        name_ = std::move(other.name_);
    }
    return *this;
}

TFileHandle::~TFileHandle() {
    // A failure to close is dropped here, as a destructor should not throw; a caller that must
    // know of it calls Close first.
    if (descriptor_ >= 0) os::Close(descriptor_);
}

TFileHandle TFileHandle::OpenExisting(const fs::path& path, std::string name) {
    // The name is passed on as a copy, because the message for a missing file still needs it.
    std::optional<TFileHandle> file = OpenIfExisting(path, name);
    if (!file) ThrowFileError(name, ENOENT);
    return std::move(*file);
}

std::optional<TFileHandle> TFileHandle::OpenIfExisting(const fs::path& path, std::string name) {
    // What is no file is not even opened: opening a device can act, opening a FIFO can wait.
    if (os::LeadsToANonFile(path)) throw TFileError(name, kFileAccessDenied);
    errno = 0;
    const os::TDescriptor descriptor = os::Open(path, os::TOpening::kExisting);
    // Only a missing file gives an empty result. Other failures throw, so a file that exists but
    // cannot be opened is not taken for an absent one.
    if (descriptor < 0 && errno == ENOENT) return std::nullopt;
    if (descriptor < 0) ThrowFileError(name, errno);
    TFileHandle file(descriptor, std::move(name));
    // Checked again on what was opened, which may have taken the name in the meantime.
    if (const int error = os::CheckWritableFile(descriptor)) ThrowFileError(file.name_, error);
    return file;
}

// Does not throw when the open fails: `errorCode` gets the errno value, or 0 on success, and the
// caller decides what to do.
std::optional<TFileHandle> TFileHandle::TryCreateNew(const fs::path& path, std::string name,
                                                     int& errorCode) {
    errno = 0;
    const os::TDescriptor descriptor = os::Open(path, os::TOpening::kNew);
    errorCode = descriptor < 0 ? errno : 0;
    if (descriptor < 0) return std::nullopt;
    return TFileHandle(descriptor, std::move(name));
}

// One system read may give less than was asked, so this goes on until `bytes` is full or the file
// ends. With 10 bytes asked and 6 left, it returns 6, and a short count means the end of the file.
std::size_t TFileHandle::Read(std::span<char> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        errno = 0;
        const long long read = os::ReadSome(descriptor_, bytes.data() + done, bytes.size() - done);
        // A signal interrupted the call before it read anything, so the same range is asked for
        // again.
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) ThrowFileError(name_, errno);
        if (read == 0) break;
        done += static_cast<std::size_t>(read);
    }
    return done;
}

void TFileHandle::ReadExactly(std::span<char> bytes) {
    // When this throws, the start of `bytes` has already been overwritten with what the file still
    // held.
    if (Read(bytes) != bytes.size()) throw TFileError(name_, kReadBeyondEndOfFile);
}

void TFileHandle::Write(std::span<const char> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        errno = 0;
        const long long written =
            os::WriteSome(descriptor_, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) ThrowFileError(name_, errno);
        // A partial write is carried on from where it stopped: if 4 of 10 bytes were taken, the
        // next call offers the other 6.
        done += static_cast<std::size_t>(written);
    }
}

void TFileHandle::Seek(std::uint64_t offset) {
    errno = 0;
    if (os::Seek(descriptor_, offset) != 0) ThrowFileError(name_, errno);
}

std::uint64_t TFileHandle::Length() const {
    errno = 0;
    const long long length = os::LengthOf(descriptor_);
    if (length < 0) ThrowFileError(name_, errno);
    return static_cast<std::uint64_t>(length);
}

void TFileHandle::Truncate(std::uint64_t size) {
    // Some file systems (FAT through FUSE) refuse to set the length a file already has.
    const long long length = os::LengthOf(descriptor_);
    // A length that cannot be read does not end the call: the truncation is still tried, and its
    // own error is the one reported.
    if (length >= 0 && static_cast<std::uint64_t>(length) == size) return;
    errno = 0;
    if (os::Truncate(descriptor_, size) != 0) ThrowFileError(name_, errno);
}

void TFileHandle::Sync() {
    errno = 0;
    if (os::Sync(descriptor_) != 0) ThrowFileError(name_, errno);
}

void TFileHandle::Close() {
    errno = 0;
    // The descriptor is gone whatever close says, so it is never closed twice.
    if (os::Close(std::exchange(descriptor_, -1)) != 0) ThrowFileError(name_, errno);
}

// Reports no failure to the caller; Sync is the call that throws when the data cannot be brought
// to disk.
void TFileHandle::StartWriteback(std::uint64_t offset, std::uint64_t length) {
    os::StartWriteback(descriptor_, offset, length);
}

// Answers with a bool and leaves the decision to the caller, where ReserveOrFail throws.
bool TFileHandle::Reserve(std::uint64_t offset, std::uint64_t length) {
    return os::Reserve(descriptor_, offset, length);
}

void TFileHandle::ReserveOrFail(std::uint64_t length) {
    if (const int error = os::ReserveKeepingLength(descriptor_, length)) {
        ThrowFileError(name_, error);
    }
}

// Tries to zero the old bytes in place, and `length` matters only if that fails. An empty file is
// left as it is.
void TFileHandle::EraseKeepingRoomFor(std::uint64_t length) {
    const std::uint64_t old = Length();
    if (old == 0 || os::ZeroKeepingSpace(descriptor_, old)) return;
    // Cut to 0 before reserving, so that the old content's space can be given back first. If the
    // reservation then throws, the old content is already gone.
    Truncate(0);
    ReserveOrFail(length);
}

bool TFileHandle::MarkInUse() { return os::MarkInUse(descriptor_); }

// The count includes the name the file was opened by, so a file with a single name gives 1.
bool TFileHandle::HasOtherNames() const { return os::NameCountOf(descriptor_) > 1; }

// Copies from `model` to this file; an error names this file, whichever of the two caused it.
void TFileHandle::TakeOwnerAndModeOf(const TFileHandle& model) {
    if (const int error = os::TakeOwnerAndMode(model.descriptor_, descriptor_)) {
        ThrowFileError(name_, error);
    }
}
