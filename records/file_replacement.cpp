#include "file_replacement.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "file_error.h"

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

// What a folder answers when it takes no new file, or will not let one take a file's place.
bool RefusesTheFolder(const std::error_code& error) {
    const int errorCode = os::ErrnoOf(error);
    return errorCode == EACCES || errorCode == EPERM;
}

bool IsTaken(const std::error_code& error) { return os::ErrnoOf(error) == EEXIST; }

// The same file, whatever has been written to it since.
bool IsSameFile(const TFileIdentity& one, const TFileIdentity& other) {
    return one.device == other.device && one.file == other.file && one.madeAt == other.madeAt;
}

// A file with other names (a copy made with hard links, another user's link) is never written
// over in place: the other names must keep its content.
void RefuseAFileWithOtherNames(const TFileHandle& file, const std::string& fileName) {
    if (file.HasOtherNames()) throw TFileError(fileName, kFileWithOtherNames);
}

// Each file has a few temporary names, the same each time, so that what a killed save left is
// found again without a listing of the folder (which one that the player may write but not read
// does not give): "AllSuccess.1.new" to "AllSuccess.8.new". Copies of the game that save at once,
// in a folder without locks, take one each.
constexpr int kTemporaryNames = 8;
// Where every one of them is taken (another user may have made files of those names in a shared
// folder, to keep the game from saving), a name no one can foresee: 16 hexadecimal digits of
// chance, tried again in the unlikely case that it too is taken.
constexpr int kUnforeseeableTries = 8;
constexpr std::size_t kChanceDigits = 16;

std::string TemporaryName(const std::string& file, int number) {
    return file + "." + std::to_string(number) + ".new";
}

std::string UnforeseeableName(const std::string& file) {
    std::random_device chance;
    const unsigned long long bits = (static_cast<unsigned long long>(chance()) << 32) | chance();
    char digits[kChanceDigits + 1];
    std::snprintf(digits, sizeof digits, "%016llx", bits);
    return file + "." + digits + ".new";
}

bool IsUnforeseeableName(std::string_view name, const std::string& file) {
    const std::string_view kEnd = ".new";
    if (name.size() != file.size() + 1 + kChanceDigits + kEnd.size() || !name.starts_with(file) ||
        name[file.size()] != '.' || !name.ends_with(kEnd)) {
        return false;
    }
    const std::string_view digits = name.substr(file.size() + 1, kChanceDigits);
    return digits.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// The temporary names a save of `place`'s file may have left or be writing under: the fixed ones,
// and, where the folder may be listed, those no one foresaw that it holds. A folder that cannot
// be listed keeps those, as it keeps anything unforeseen, until the player removes them.
std::vector<std::string> TemporaryNamesIn(const os::TPlace& place) {
    std::vector<std::string> names;
    for (int number = 1; number <= kTemporaryNames; ++number) {
        names.push_back(TemporaryName(place.name, number));
    }
    const os::TResult<std::vector<std::string>> listed = os::NamesIn(place.folder);
    for (const std::string& name : listed.value) {
        if (IsUnforeseeableName(name, place.name)) names.push_back(name);
    }
    return names;
}

// Tries `take` (renaming or creating) on the temporary names of `file` in turn, the fixed ones
// first, until one is not taken already: its answer, the name left in `name`.
template <class Take>
std::error_code TakeATemporaryName(const std::string& file, std::string& name, Take&& take) {
    for (int number = 1; number <= kTemporaryNames + kUnforeseeableTries; ++number) {
        const bool unforeseeable = number > kTemporaryNames;
        name = unforeseeable ? UnforeseeableName(file) : TemporaryName(file, number);
        const std::error_code error = take(name, unforeseeable);
        if (!IsTaken(error)) return error;
    }
    return std::make_error_code(std::errc::file_exists);
}

}  // namespace

TFileReplacement::TFileReplacement(std::string name, TKind kind) : name_(std::move(name)) {
    TFoundFile found = FindFile(name_);
    place_ = std::move(found.place);
    std::optional<TFileHandle> existing = std::move(found.file);
    RemoveLeftovers();
    if (existing) found_ = existing->Status().identity;
    if (kind == TKind::kReusingTheOldFile && existing && TakeTheOldFile(existing)) return;

    const std::error_code error = CreateTemporaryFile();
    if (!error) {
        fresh_ = true;
        if (existing) KeepOwnerAndMode(*existing);
        ownerOnly_ = ownerOnly_ && !existing;
        return;
    }
    temporary_.clear();
    // Only a folder the player may not write leaves the file itself to write; a full disk
    // would cut an old file short as well.
    if (!existing || !RefusesTheFolder(error)) ThrowFileError(name_, error);
    RefuseAFileWithOtherNames(*existing, name_);
    out_ = std::move(existing);
}

// What killed saves of this file left in its folder.
void TFileReplacement::RemoveLeftovers() const {
    for (const std::string& name : TemporaryNamesIn(place_)) {
        os::RemoveIfLeftOver(place_.folder, name);
    }
}

// Renames the old file to a temporary name of its own, to be written over: false, with nothing
// changed, where the folder allows no renaming, where the file has other names (a copy made
// with hard links, another user's link), whose content must stay as it is, or where another
// copy's save, in a folder without locks, is taking it just now. Each name is marked before the
// old file takes it, so that no copy takes it for a leftover there; a name another copy marks
// is not taken.
bool TFileReplacement::TakeTheOldFile(std::optional<TFileHandle>& existing) {
    if (existing->HasOtherNames()) return false;
    const std::error_code error =
        TakeATemporaryName(place_.name, temporary_, [&](const std::string& temporary, bool) {
            std::optional<os::TMark> mark = existing->MarkInUse(place_.folder, temporary);
            if (!mark) return std::make_error_code(std::errc::file_exists);
            const std::error_code renamed = os::Rename(place_.folder, place_.name, temporary);
            if (!renamed) mark_ = std::move(*mark);
            return renamed;
        });
    if (error) {
        temporary_.clear();
        const bool gone = os::ErrnoOf(error) == ENOENT;  // another copy has renamed it
        if (!RefusesTheFolder(error) && !IsTaken(error) && !gone) ThrowFileError(name_, error);
        return false;
    }
    WriteOverTheOldFile(std::move(*existing));
    return true;
}

// Takes the old file, of its temporary name now, to be written over. It leaves its name on disk
// before any of it is written over, so that a power cut never leaves the name to a mix: the
// file's sync carries the renaming with it on the file systems that journal names (ext4, XFS,
// btrfs), in a folder that may not be opened for reading too. A failure gives the old file its
// name back: the constructor fails, and no destructor would remove the temporary file.
void TFileReplacement::WriteOverTheOldFile(TFileHandle old) {
    out_ = std::move(old);
    try {
        out_->Sync();
    } catch (...) {
        out_.reset();
        os::Rename(place_.folder, temporary_, place_.name);
        mark_ = {};
        throw;
    }
    found_.reset();  // the name holds nothing of the player's now
}

// Creates a temporary file, marked in use until it has taken the file's place, under the first
// name no other file has.
std::error_code TFileReplacement::CreateTemporaryFile() {
    const auto create = [&](const std::string& temporary, bool unforeseeable) {
        const os::TAccess access = unforeseeable ? os::TAccess::kOwnerOnly : os::TAccess::kUsual;
        os::TResult<os::TMarkedFile> created =
            os::CreateTemporaryFile(place_.folder, temporary, access);
        if (created.error) return created.error;
        out_.emplace(created.value.file, name_);
        mark_ = std::move(created.value.mark);
        ownerOnly_ = unforeseeable;
        return std::error_code();
    };
    return TakeATemporaryName(place_.name, temporary_, create);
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
    os::RemoveQuietly(place_.folder, temporary_);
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

TSaved TFileReplacement::Commit() {
    // Written over an old file, a shorter content must leave no tail of the old one; a new file
    // must leave none of the space set aside for it.
    if (!fresh_ || reserved_ > written_) out_->Truncate(written_);
    if (ownerOnly_) out_->GiveUsualMode();
    out_->Sync();
    out_->Close();  // Windows renames no open file
    out_.reset();
    if (WritesInPlace()) {
        committed_ = true;
        return Saved({});
    }
    const std::error_code error = os::PutInPlace(place_.folder, temporary_, place_.name);
    if (error && RefusesTheFolder(error)) return CopyInPlace(error);
    if (error) ThrowFileError(name_, error);
    committed_ = true;
    mark_ = {};
    return Saved(os::SyncFolder(place_.folder));
}

TSaved TFileReplacement::Saved(const std::error_code& folderError) const {
    TSaved saved;
    if (folderError) {
        saved.notYetOnDisk =
            FileMessage(name_, "Файл уже заменён новым, но может быть ещё не на диске (" +
                                   CauseOf(folderError) + ")");
    }
    return saved;
}

TFileIdentity TFileReplacement::IdentityInPlace() const {
    const os::TResult<TFileIdentity> identity = os::IdentityOf(place_.folder, place_.name);
    if (identity.error) ThrowFileError(name_, identity.error);
    return identity.value;
}

// The folder would not let the new file take the old one's place (a folder with the sticky bit
// keeps others' files from being replaced): what was written goes over the old file instead,
// the one found when the save began, and no other.
TSaved TFileReplacement::CopyInPlace(const std::error_code& refused) {
    TFileHandle existing = ReopenTheFileFound(refused);
    existing.ReserveOrFail(written_);
    constexpr std::size_t kBlockBytes = 1 << 20;
    // A content written in one call over an old one of its length (the total) cannot be cut by a
    // kill. Any other goes over an erased file, so that a kill or failure leaves nothing of the
    // old content after the new bytes that reached it.
    if (written_ > kBlockBytes || existing.Length() != written_) {
        existing.EraseKeepingRoomFor(written_);
    }
    const auto block = std::make_unique_for_overwrite<char[]>(kBlockBytes);
    const os::TResult<os::TDescriptor> opened = os::OpenExisting(place_.folder, temporary_);
    if (opened.error) ThrowFileError(name_, opened.error);
    TFileHandle written(opened.value, name_);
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
    os::RemoveQuietly(place_.folder, temporary_);
    committed_ = true;
    mark_ = {};
    return Saved({});
}

// The file found at the name when the save began, opened again to be written in place: only
// where it still has the name, checked on the descriptor it is written through (its device, its
// number there and the time it was made), and has no other name. A link, or another file, that has
// taken the name since is refused, and so is a name that held nothing of the player's when the save
// began (or that this save took the old file from): whatever holds it now is no file of the
// player's to write.
TFileHandle TFileReplacement::ReopenTheFileFound(const std::error_code& refused) const {
    if (!found_) RefuseWhatTookTheName(refused);
    const os::TResult<os::TDescriptor> opened = os::OpenExisting(place_.folder, place_.name);
    if (opened.error) RefuseWhatTookTheName(opened.error);
    TFileHandle file(opened.value, name_);
    if (!IsSameFile(file.Status().identity, *found_)) {
        throw TFileError(name_, kFileReplacedMeanwhile);
    }
    file.RefuseUnlessWritable();
    RefuseAFileWithOtherNames(file, name_);
    return file;
}

void TFileReplacement::RefuseWhatTookTheName(const std::error_code& error) const {
    if (os::IsAnotherUsersLink(place_.folder, place_.name)) {
        throw TFileError(name_, kAnotherUsersLink);
    }
    if (os::ErrnoOf(error) == ELOOP) throw TFileError(name_, kFileReplacedMeanwhile);
    ThrowFileError(name_, error);
}

void TFileReplacement::KeepOwnerAndMode(const TFileHandle& existing) {
    try {
        out_->TakeOwnerAndModeOf(existing);
    } catch (...) {
        // The constructor fails, so the destructor will not remove the temporary file.
        out_.reset();
        os::RemoveQuietly(place_.folder, temporary_);
        throw;
    }
}

bool ReplacementUnderWay(const os::TPlace& place) {
    const std::vector<std::string> names = TemporaryNamesIn(place);
    return std::any_of(names.begin(), names.end(), [&](const std::string& name) {
        return os::IsPlayersFile(place.folder, name);
    });
}
