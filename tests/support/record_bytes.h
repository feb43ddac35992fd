#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The game's record files as tests write and read them: each count a 32-bit little-endian
// record, and the game log's line for each, as a plain conversion of the numbers gives it.

std::string RecordBytes(std::span<const std::int32_t> counts);
inline std::string RecordBytes(std::initializer_list<std::int32_t> counts) {
    return RecordBytes(std::span(counts.begin(), counts.size()));
}

// The counts of whole records in `bytes`; a last record cut short is left out.
std::vector<std::int32_t> DecodeRecords(std::string_view bytes);

// "K=number  Z=count\r\n".
std::string PlainRecordLine(std::int64_t number, std::int32_t count);

// The lines of `counts`, the first numbered `firstNumber`.
std::string PlainRecordLines(std::span<const std::int32_t> counts, std::int64_t firstNumber = 1);
