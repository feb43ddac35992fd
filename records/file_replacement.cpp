#include "file_replacement.h"

#include <algorithm>
#include <cerrno>
#include <random>
#include <string_view>
#include <system_error>

#include "file_error.h"

namespace fs = std::filesystem;

namespace {

// As many links as the system itself follows before it gives up (Linux's limit).
constexpr int kMostLinksFollowed = 40;
// A clash of two random names is so rare that this many in a row means something else is wrong.
constexpr int kTemporaryNameTries = 100;
// How much is written before it is sent on to disk: a large file then goes to disk while the
// rest is made, and the final sync waits for the last 8 MiB only. Large enough that the disk
// takes each as one run.
constexpr std::uint64_t kWritebackBytes = 8 << 20;
// How much disk space is set aside ahead of the writes at a time: the file system then finds
// the space for 8 MiB at once instead of for each block as it is written, which a third of
// the kernel's time for the writes went to, and a save sets aside at most 8 MiB it does not
// use.
constexpr std::uint64_t kReserveBytes = 8 << 20;

// Where a save of `name` must write: the name itself, or the file its links lead to (which
// may not exist yet).
fs::path FollowLinks(const std::string& name) {
    std::error_code error;
    fs::path path = fs::absolute(name, error);
    if (error) ThrowFileError(name, error);
    for (int followed = 0;; ++followed) {
        if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
        if (followed == kMostLinksFollowed) ThrowFileError(name, ELOOP);
        const fs::path target = fs::read_symlink(path, error);
        if (error) ThrowFileError(name, error);
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
}

// "AllSuccess" becomes "AllSuccess.x7Kq2m.new": a name no other save is using.
fs::path TemporaryNameBeside(const fs::path& target) {
    constexpr std::string_view kLetters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> letter(0, kLetters.size() - 1);
    std::string name = target.filename().string() + ".";
    for (int i = 0; i < 6; ++i) name += kLetters[letter(random)];
    return target.parent_path() / (name + ".new");
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

}  // namespace

TFileReplacement::TFileReplacement(std::string name) : name_(std::move(name)) {
    target_ = FollowLinks(name_);
    // An existing file must be one the game may write, as when it was written in place.
    std::optional<TFileHandle> existing;
    if (Exists(target_)) existing = TFileHandle::OpenExisting(target_, name_);

    int error = 0;
    for (int tries = 0; !out_ && tries < kTemporaryNameTries; ++tries) {
        temporary_ = TemporaryNameBeside(target_);
        out_ = TFileHandle::TryCreateNew(temporary_, name_, error);
        if (!out_ && error != EEXIST) break;
    }
    if (out_) {
        if (existing) KeepOwnerAndMode(*existing);
        return;
    }
    temporary_.clear();
    // Only a folder the player may not write leaves the file itself to write; a full disk
    // would cut an old file short as well.
    if (!existing || (error != EACCES && error != EPERM)) ThrowFileError(name_, error);
    out_ = std::move(existing);
}

TFileReplacement::~TFileReplacement() {
    if (committed_ || temporary_.empty()) return;
    out_.reset();
    std::error_code ignored;  // nothing more can be done about a temporary file that stays
    fs::remove(temporary_, ignored);
}

void TFileReplacement::Write(std::span<const char> bytes) {
    // A file that grows past 8 MiB has its space set aside from there on; a small one, as the
    // total, sets none aside. Only a new file: space set aside past the end of one written in
    // place would be its length if the save failed.
    const std::uint64_t end = written_ + bytes.size();
    if (reserving_ && !temporary_.empty() && end > kReserveBytes && end > reserved_) {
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
    // Written in place, a shorter content must leave no tail of the old one; a new file must
    // leave none of the space set aside for it.
    if (temporary_.empty() || reserved_ > written_) out_->Truncate(written_);
    out_->Sync();
    out_->Close();
    if (temporary_.empty()) return;
    std::error_code error;
    fs::rename(temporary_, target_, error);
    if (error) ThrowFileError(name_, error);
    committed_ = true;
    SyncFolder(target_.parent_path(), name_);
}

void TFileReplacement::KeepOwnerAndMode(const TFileHandle& existing) {
    try {
        out_->TakeOwnerAndModeOf(existing);
    } catch (...) {
        // The constructor fails, so the destructor will not remove the temporary file.
        out_.reset();
        std::error_code ignored;
        fs::remove(temporary_, ignored);
        throw;
    }
}
