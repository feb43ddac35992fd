/*
 * Moves TotalLost between memory and a single fixed-size record, read directly on load and written
 * through a replacement file on save.
 */
#include "total_file.h"

#include <array>
#include <string>

#include "file_error.h"
#include "file_handle.h"
#include "file_replacement.h"
#include "record_format.h"
#include "total.h"

namespace {

const std::string kName(TotalFileName);

}  // namespace

TSaved LoadTotal() {
    TFoundFile found = FindFile(kName);
    if (!found.file) return SaveTotal();
    // Both conditions must hold: a file with a second name still loads from an unshared folder.
    if (found.place.shared && found.file->HasOtherNames()) {
        throw TFileError(kName, kFileWithOtherNames);
    }
    std::array<char, kRecordSize> record{};
    found.file->ReadExactly(record);
    found.file->Close();
    // Assigned only here, so a throw above leaves TotalLost as it was.
    TotalLost = DecodeRecord(record.data());
    return {};
}

TSaved SaveTotal() {
    std::array<char, kRecordSize> record{};
    EncodeRecord(TotalLost, record.data());
    TFileReplacement file(kName);
    file.Write(record);
    return file.Commit();
}
