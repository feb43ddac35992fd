/*
 * Owns one open descriptor and turns each failure that matters into a TFileError under the
 * player's name for the file. A descriptor of -1 means that nothing is owned, as after a move or
 * Close(), and the destructor then does nothing. FindFile and OpenExisting make handles from a
 * name, and refuse a file that is not writable before handing it out.
 */
#include "file_handle.h"

#include <cerrno>
#include <utility>

#include "file_error.h"

TFileHandle::TFileHandle(os::TDescriptor descriptor, std::string name)
    : descriptor_(descriptor), name_(std::move(name)) {}

// The other handle is left with -1, so that its destructor does not close the descriptor this one
// now owns.
TFileHandle::TFileHandle(TFileHandle&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), name_(std::move(other.name_)) {}

TFileHandle& TFileHandle::operator=(TFileHandle&& other) noexcept {
    // Without this check, a move onto itself would close the very descriptor it is to keep.
    if (this != &other) {
        if (descriptor_ >= 0) os::Close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
        name_ = std::move(other.name_);
    }
    return *this;
}

TFileHandle::~TFileHandle() {
    if (descriptor_ >= 0) os::Close(descriptor_);
}

std::size_t TFileHandle::Read(std::span<char> bytes) {
    std::size_t done = 0;
    // One call may give fewer bytes than asked: of 100 bytes, 60 may come first, and the next call
    // then asks for 40 at offset 60. Only a read of 0 bytes, the end of the file, stops it early.
    while (done < bytes.size()) {
        const os::TResult<std::size_t> read =
            os::ReadSome(descriptor_, bytes.data() + done, bytes.size() - done);
        if (read.error) ThrowFileError(name_, read.error);
        if (read.value == 0) break;
        done += read.value;
    }
    return done;
}

void TFileHandle::ReadExactly(std::span<char> bytes) {
    if (Read(bytes) != bytes.size()) throw TFileError(name_, kReadBeyondEndOfFile);
}

void TFileHandle::Write(std::span<const char> bytes) {
    // A call may take only part of the bytes, so the rest is offered again from where it stopped.
    // An empty span makes no call at all.
    for (std::size_t done = 0; done < bytes.size();) {
        const os::TResult<std::size_t> written =
            os::WriteSome(descriptor_, bytes.data() + done, bytes.size() - done);
        if (written.error) ThrowFileError(name_, written.error);
        done += written.value;
    }
}

os::TFileStatus TFileHandle::Status() const {
    const os::TResult<os::TFileStatus> status = os::StatusOf(descriptor_);
    if (status.error) ThrowFileError(name_, status.error);
    return status.value;
}

void TFileHandle::Seek(std::uint64_t offset) {
    if (const std::error_code error = os::Seek(descriptor_, offset)) ThrowFileError(name_, error);
}

void TFileHandle::Truncate(std::uint64_t size) {
    // Some file systems (FAT through FUSE) refuse to set the length a file already has.
    const os::TResult<os::TFileStatus> status = os::StatusOf(descriptor_);
    // A failure to get the status is not reported here: the length is then set anyway, and that
    // call's own error counts.
    if (!status.error && status.value.identity.size == size) return;
    if (const std::error_code error = os::Truncate(descriptor_, size)) ThrowFileError(name_, error);
}

void TFileHandle::Sync() {
    if (const std::error_code error = os::Sync(descriptor_)) ThrowFileError(name_, error);
}

void TFileHandle::Close() {
    // The descriptor is gone whatever the system answers, so it is never closed twice.
    const std::error_code error = os::Close(std::exchange(descriptor_, -1));
    if (error) ThrowFileError(name_, error);
}

void TFileHandle::StartWriteback(std::uint64_t offset, std::uint64_t length) {
    os::StartWriteback(descriptor_, offset, length);
}

bool TFileHandle::Reserve(std::uint64_t offset, std::uint64_t length) {
    // An error code is true when it holds an error, so the negation gives true for success.
    return !os::Reserve(descriptor_, offset, length);
}

void TFileHandle::ReserveOrFail(std::uint64_t length) {
    const std::error_code error = os::ReserveKeepingLength(descriptor_, length);
    if (error) ThrowFileError(name_, error);
}

// An empty file returns at once with nothing set aside, so callers reserve the room first, as
// ReserveInPlace does. Where zeroing fails, cutting the file gives its space back, so the room
// must be reserved again after the cut, and that may fail with the disk-full error.
void TFileHandle::EraseKeepingRoomFor(std::uint64_t length) {
    const std::uint64_t old = Length();
    if (old == 0 || !os::ZeroKeepingSpace(descriptor_, old)) return;
    Truncate(0);
    ReserveOrFail(length);
}

std::optional<os::TMark> TFileHandle::MarkInUse(const os::TFolder& folder,
                                                const std::string& name) {
    os::TResult<os::TMark> mark = os::MarkInUse(folder, name, descriptor_);
    // Another copy holds the mark: an answer, not a failure. TakeTheOldFile then goes on to the
    // next temporary name.
    if (os::ErrnoOf(mark.error) == EWOULDBLOCK) return std::nullopt;
    if (mark.error) ThrowFileError(name_, mark.error);
    return std::move(mark.value);
}

void TFileHandle::RefuseUnlessWritable() const {
    if (!Status().writableFile) ThrowFileError(name_, EACCES);
}

void TFileHandle::TakeOwnerAndModeOf(const TFileHandle& model) {
    const std::error_code error = os::TakeOwnerAndMode(model.descriptor_, descriptor_);
    if (error) ThrowFileError(name_, error);
}

void TFileHandle::GiveUsualMode() {
    if (const std::error_code error = os::GiveUsualMode(descriptor_)) ThrowFileError(name_, error);
}

TFoundFile FindFile(const std::string& name) {
    os::TResult<os::TFound> found = os::FindFile(name);
    if (found.error) ThrowFileError(name, found.error);
    // A missing file is no error here: the place is still returned, with `file` empty, so that a
    // save can create it.
    TFoundFile file{std::move(found.value.place), std::nullopt};
    if (found.value.file >= 0) {
        // The handle takes over the descriptor before the check, so that a refusal, which throws,
        // still closes it.
        file.file.emplace(found.value.file, name);
        file.file->RefuseUnlessWritable();
    }
    return file;
}

TFileHandle OpenExisting(const std::string& name) {
    TFoundFile found = FindFile(name);
    // FindFile lets a missing file pass, so the not-found error is raised here.
    if (!found.file) ThrowFileError(name, ENOENT);
    return std::move(*found.file);
}
