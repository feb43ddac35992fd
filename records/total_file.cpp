/*
 * Carries TotalLost between memory and disk as one fixed-size record, encoded on save and decoded
 * on load.
 */
#include "total_file.h"

#include <array>
#include <string>

#include "file_handle.h"
#include "file_replacement.h"
#include "record_format.h"
#include "system_files.h"
#include "total.h"

namespace {

const std::string kName(TotalFileName);

}  // namespace

void LoadTotal() {
    if (os::LeadsToNothing(kName)) {
        SaveTotal();
        return;
    }
    TFileHandle file = TFileHandle::OpenExisting(kName, kName);
    std::array<char, kRecordSize> record{};
    file.ReadExactly(record);
    file.Close();
    // TotalLost is assigned last, so an exception while opening or reading leaves it unchanged.
    TotalLost = DecodeRecord(record.data());
}

void SaveTotal() {
    std::array<char, kRecordSize> record{};
    EncodeRecord(TotalLost, record.data());
    // The record is already encoded, so a failure there starts no replacement.
    TFileReplacement file(kName);
    file.Write(record);
    file.Commit();
}
