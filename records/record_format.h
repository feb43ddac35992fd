/*
 * Converts records to and from integers by shifts that give the same bytes on any processor, with
 * a plain copy for decoding where the byte order already matches.
 */
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The record files hold 4-byte records, each a 32-bit signed little-endian integer, and no
// header.
inline constexpr std::size_t kRecordSize = 4;

// `value` is a copy, so `out` may be the integer's own storage, as in TMoveLog::WriteBuffer. 258
// becomes the bytes 2, 1, 0, 0.
inline void EncodeRecord(std::int32_t value, char* out) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < kRecordSize; ++i) out[i] = static_cast<char>(bits >> (8 * i));
}

inline std::int32_t DecodeRecord(const char* in) {
    if constexpr (std::endian::native == std::endian::little) {
        std::int32_t value;
        std::memcpy(&value, in, sizeof(value));
        return value;
    }
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < kRecordSize; ++i) {
        // Without the unsigned char, a byte of 0x80 or more could be sign-extended over the higher
        // ones.
        bits |= std::uint32_t{static_cast<unsigned char>(in[i])} << (8 * i);
    }
    return static_cast<std::int32_t>(bits);
}
