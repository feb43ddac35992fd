/*
 * Converts counts to and from four-byte little-endian records and writes their text lines. Bytes
 * are composed by shifts, so the result doesn't depend on the machine's own byte order.
 */
#include "record_bytes.h"

std::string RecordBytes(std::span<const std::int32_t> counts) {
    std::string bytes;
    bytes.reserve(4 * counts.size());
    for (const std::int32_t count : counts) {
        const auto bits = static_cast<std::uint32_t>(count);
        // Lowest byte first: 258 gives 02 01 00 00, and -2 gives FE FF FF FF.
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>(bits >> (8 * i));
    }
    return bytes;
}

std::vector<std::int32_t> DecodeRecords(std::string_view bytes) {
    std::vector<std::int32_t> counts;
    // With 10 bytes, records are read at 0 and 4; at 8 only two bytes remain and the loop ends.
    for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) {
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) {
            // Without the unsigned char step, a byte such as FF could be sign-extended and set all
            // the higher bits.
            bits |= std::uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
        }
        counts.push_back(static_cast<std::int32_t>(bits));
    }
    return counts;
}

std::string PlainRecordLine(std::int64_t number, std::int32_t count) {
    return "K=" + std::to_string(number) + "  Z=" + std::to_string(count) + "\r\n";
}

std::string PlainRecordLines(std::span<const std::int32_t> counts, std::int64_t firstNumber) {
    std::string lines;
    // Counts {3, -1} from number 5 give lines K=5 with Z=3 and K=6 with Z=-1.
    for (const std::int32_t count : counts) lines += PlainRecordLine(firstNumber++, count);
    return lines;
}
