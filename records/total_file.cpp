#include "total_file.h"

#include <array>
#include <filesystem>
#include <string>

#include "atomic_file.h"
#include "input_file.h"
#include "record_format.h"
#include "total.h"

namespace {

const std::string kName(TotalFileName);

bool IsMissing() {
    std::error_code error;
    return std::filesystem::status(kName, error).type() == std::filesystem::file_type::not_found;
}

}  // namespace

void LoadTotal() {
    if (IsMissing()) {
        SaveTotal();
        return;
    }
    TInputFile file(kName);
    std::array<char, kRecordSize> record{};
    file.ReadExactly(record);
    file.Close();
    TotalLost = DecodeRecord(record.data());
}

void SaveTotal() {
    std::array<char, kRecordSize> record{};
    EncodeRecord(TotalLost, record.data());
    TAtomicFile file(kName);
    file.Write(record);
    file.Commit();
}
