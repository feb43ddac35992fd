#include "file_replacement.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "file_error.h"
#include "system_files.h"

namespace fs = std::filesystem;

namespace {

// How much is written before it is sent on to disk: a large file then goes to disk while the
// rest is made, and the final sync waits for the last 8 MiB only. Large enough that the disk
// takes each as one run.
constexpr std::uint64_t kWritebackBytes = 8 << 20;
// How much disk space is set aside ahead of the writes at a time: the file system then finds
// the space for 8 MiB at once instead of for each block as it is written, which a third of
// the kernel's time for the writes went to, and a save sets aside at most 8 MiB it does not
// use.
constexpr std::uint64_t kReserveBytes = 8 << 20;

fs::path FolderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// Where a save of `name` must write: the name itself, or the file its links lead to.
fs::path FollowLinks(const std::string& name) {
    std::error_code error;
    std::optional<fs::path> file = os::FileBehindLinks(name, error);
    if (error) ThrowFileError(name, error);
    if (!file) throw TFileError(name, kAnotherUsersLink);
    return *file;
}

// A file with other names (a copy made with hard links, another user's link) is never written
// over in place: the other names must keep its content.
void RefuseAFileWithOtherNames(const TFileHandle& file, const std::string& fileName) {
    if (file.HasOtherNames()) throw TFileError(fileName, kFileWithOtherNames);
}

// What a folder answers when it takes no new file, or will not let one take a file's place.
bool RefusesTheFolder(int errorCode) { return errorCode == EACCES || errorCode == EPERM; }

// Each file has a few temporary names, the same each time, so that what a killed save left is
// found again without a listing of the folder (which one that the player may write but not read
// does not give): "AllSuccess.1.new" to "AllSuccess.8.new". Copies of the game that save at once,
// in a folder without locks, take one each.
constexpr int kTemporaryNames = 8;

fs::path TemporaryName(const fs::path& target, int number) {
    return target.parent_path() /
           (target.filename().string() + "." + std::to_string(number) + ".new");
}

}  // namespace

TNotYetOnDisk::TNotYetOnDisk(std::string_view fileName, int errorCode)
    : TFileError(fileName, "Файл уже заменён новым, но может быть ещё не на диске (" +
                               CauseOf(errorCode) + ")") {}

TFileReplacement::TFileReplacement(std::string name, TKind kind) : name_(std::move(name)) {
    target_ = FollowLinks(name_);
    // An existing file must be one the game may write, as when it was written in place. One that
    // goes as it is opened is none: another copy's unlocked save has just replaced it, which on
    // Windows is no single step.
    std::optional<TFileHandle> existing = TFileHandle::OpenIfExisting(target_, name_);
    if (kind == TKind::kReusingTheOldFile && existing && TakeTheOldFile(existing)) return;

    int error = 0;
    if (CreateTemporaryFile(error)) {
        fresh_ = true;
        if (existing) KeepOwnerAndMode(*existing);
        return;
    }
    temporary_.clear();
    // Only a folder the player may not write leaves the file itself to write; a full disk
    // would cut an old file short as well.
    if (!existing || !RefusesTheFolder(error)) ThrowFileError(name_, error);
    RefuseAFileWithOtherNames(*existing, name_);
    out_ = std::move(existing);
}

// Renames the old file to a temporary name of its own, to be written over: false, with nothing
// changed, where the folder allows no renaming, or where the file has other names (a copy made
// with hard links, another user's link), whose content must stay as it is.
bool TFileReplacement::TakeTheOldFile(std::optional<TFileHandle>& existing) {
    if (existing->HasOtherNames()) return false;
    existing.reset();  // Windows renames no open file
    for (int number = 1; number <= kTemporaryNames; ++number) {
        temporary_ = TemporaryName(target_, number);
        std::error_code error;
        os::Rename(target_, temporary_, error);
        if (!error) {
            OpenTheOldFile();
            return true;
        }
        if (os::ErrnoOf(error) == EEXIST) continue;  // another copy's save is under way
        if (RefusesTheFolder(os::ErrnoOf(error))) break;
        ThrowFileError(name_, error);
    }
    temporary_.clear();
    existing = TFileHandle::OpenExisting(target_, name_);
    return false;
}

// Opens the old file under its temporary name, to be written over. The old file leaves its name
// on disk before any of it is written over, so that a power cut never leaves the name to a mix:
// the file's sync carries the renaming with it on the file systems that journal names (ext4,
// XFS, btrfs), in a folder that may not be opened for reading too. A failure gives the old file
// its name back: the constructor fails, and no destructor would remove the temporary file.
void TFileReplacement::OpenTheOldFile() {
    try {
        out_ = TFileHandle::OpenExisting(temporary_, name_);
        // Should another copy take it for a leftover just now, the save fails, finding no file
        // to put in place, as above.
        out_->MarkInUse();
        out_->Sync();
    } catch (...) {
        out_.reset();
        std::error_code ignored;
        os::Rename(temporary_, target_, ignored);
        throw;
    }
}

// Creates a temporary file, marked in use, under the first name no other file has. Where every
// name is taken, those that are leftovers (of killed saves, in a folder that no lock covers, or
// the one a link leads to) are removed and the names tried again. A save under way is marked
// until its last write: only one caught between that and taking its file's place could be taken
// for a leftover, and it then fails, naming its file, with nothing lost.
bool TFileReplacement::CreateTemporaryFile(int& error) {
    for (const bool removingLeftovers : {false, true}) {
        for (int number = 1; number <= kTemporaryNames; ++number) {
            temporary_ = TemporaryName(target_, number);
            if (removingLeftovers) os::RemoveIfLeftOver(temporary_);
            out_ = TFileHandle::TryCreateNew(temporary_, name_, error);
            if (out_ && !out_->MarkInUse()) {
                out_.reset();  // another copy has just taken it for a leftover
                error = EEXIST;
            }
            if (out_) return true;
            if (error != EEXIST) return false;
        }
    }
    return false;
}

TFileReplacement::~TFileReplacement() {
    if (committed_) return;
    if (WritesInPlace()) {
        // Nothing of the old content may follow what was written of the new; an old file not
        // yet written over stays whole.
        try {
            if (out_ && written_ > 0) out_->Truncate(written_);
        } catch (const TFileError&) {
            // The failure that ended the save is the one the player is shown.
        }
        return;
    }
    out_.reset();
    os::RemoveQuietly(temporary_);
}

void TFileReplacement::ReserveInPlace(std::uint64_t size) {
    if (!WritesInPlace()) return;
    out_->ReserveOrFail(size);
    // Then the old content goes, so that what a kill leaves (the new bytes that reached the file)
    // has nothing of it after them.
    out_->EraseKeepingRoomFor(size);
}

void TFileReplacement::Write(std::span<const char> bytes) {
    // A file that grows past 8 MiB has its space set aside from there on; a small one, as the
    // total, sets none aside. Only a new file: space set aside past the end of one written in
    // place would be its length if the save failed.
    const std::uint64_t end = written_ + bytes.size();
    if (reserving_ && fresh_ && end > kReserveBytes && end > reserved_) {
        const std::uint64_t from = std::max(written_, reserved_);
        reserving_ = out_->Reserve(from, kReserveBytes);
        reserved_ = from + kReserveBytes;
    }
    out_->Write(bytes);
    written_ += bytes.size();
    if (written_ - unsynced_ >= kWritebackBytes) {
        out_->StartWriteback(unsynced_, written_ - unsynced_);
        unsynced_ = written_;
    }
}

void TFileReplacement::Commit() {
    // Written over an old file, a shorter content must leave no tail of the old one; a new file
    // must leave none of the space set aside for it.
    if (!fresh_ || reserved_ > written_) out_->Truncate(written_);
    out_->Sync();
    out_->Close();  // Windows renames no open file
    out_.reset();
    if (WritesInPlace()) {
        committed_ = true;
        return;
    }
    std::error_code error;
    os::PutInPlace(temporary_, target_, error);
    if (error && RefusesTheFolder(os::ErrnoOf(error)) && os::NameIsTaken(target_)) {
        CopyInPlace();
        return;
    }
    if (error) ThrowFileError(name_, error);
    committed_ = true;
    if (const int folderError = os::SyncFolder(FolderOf(target_))) {
        throw TNotYetOnDisk(name_, folderError);
    }
}

// The folder would not let the new file take the old one's place (a folder with the sticky bit
// keeps others' files from being replaced): what was written goes over the old file instead.
void TFileReplacement::CopyInPlace() {
    TFileHandle existing = TFileHandle::OpenExisting(target_, name_);
    RefuseAFileWithOtherNames(existing, name_);
    existing.ReserveOrFail(written_);
    constexpr std::size_t kBlockBytes = 1 << 20;
    // A content written in one call over an old one of its length (the total) cannot be cut by a
    // kill. Any other goes over an erased file, so that a kill or failure leaves nothing of the
    // old content after the new bytes that reached it.
    if (written_ > kBlockBytes || existing.Length() != written_) {
        existing.EraseKeepingRoomFor(written_);
    }
    const auto block = std::make_unique_for_overwrite<char[]>(kBlockBytes);
    TFileHandle written = TFileHandle::OpenExisting(temporary_, name_);
    for (std::uint64_t copied = 0; copied < written_;) {
        const std::size_t bytes = written.Read({block.get(), kBlockBytes});
        if (bytes == 0) throw TFileError(name_, kReadBeyondEndOfFile);
        existing.Write({block.get(), bytes});
        copied += bytes;
    }
    existing.Truncate(written_);
    existing.Sync();
    existing.Close();
    written.Close();
    os::RemoveQuietly(temporary_);
    committed_ = true;
}

void TFileReplacement::KeepOwnerAndMode(const TFileHandle& existing) {
    try {
        out_->TakeOwnerAndModeOf(existing);
    } catch (...) {
        // The constructor fails, so the destructor will not remove the temporary file.
        out_.reset();
        os::RemoveQuietly(temporary_);
        throw;
    }
}

void RemoveLeftoverTemporaryFiles(std::initializer_list<std::string_view> fileNames) {
    for (const std::string_view file : fileNames) {
        for (int number = 1; number <= kTemporaryNames; ++number) {
            os::RemoveIfLeftOver(TemporaryName(std::string(file), number));
        }
    }
}
