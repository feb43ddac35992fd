/*
 * Fills a file named like the target plus ".new" and renames it over the target in Commit, which
 * comes after the last Write.
 */
#include "atomic_file.h"

#include <system_error>

#include "file_error.h"

TAtomicFile::TAtomicFile(std::string name) : name_(std::move(name)), temporary_(name_ + ".new") {
    RefuseReadOnly(name_);
    out_.emplace(temporary_, name_);
}

TAtomicFile::~TAtomicFile() {
    if (committed_) return;
    // Closed before removal, since some systems refuse to remove an open file.
    out_.reset();
    std::error_code ignored;  // nothing more can be done about a temporary file that stays
    std::filesystem::remove(temporary_, ignored);
}

void TAtomicFile::Commit() {
    // Synced before the rename, so that the name does not lead to content still on its way to
    // disk.
    out_->Sync();
    out_->Close();
    std::error_code error;
    std::filesystem::rename(temporary_, name_, error);
    if (error) ThrowFileError(name_, error.default_error_condition().value());
    committed_ = true;
}
