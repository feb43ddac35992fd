#include "windows1251.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "file_error.h"

namespace {

constexpr std::string_view kCannotWrite = "A text has characters that Windows-1251 cannot write";

// The characters of the bytes 0x80 to 0xFF, as Windows has them; 0 for 0x98, which has none
// (and no character below 0x80 is looked up here). Below 0x80 the bytes are ASCII's. Eight to a
// row, as code pages are printed, which clang-format from version 21 on would undo.
// clang-format off
constexpr std::array<char32_t, 128> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    // 0xC0 to 0xFF: А to я, in the order of Unicode.
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};
// clang-format on

// How many bytes a character whose first byte is `lead` takes; 0 where no character begins so.
std::size_t LengthFrom(std::uint8_t lead) {
    if (lead < 0x80) return 1;
    if (lead < 0xC2) return 0;  // a continuation byte, or the start of an overlong form
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return lead < 0xF5 ? 4 : 0;
}

// The character that begins at `at`, which moves past it; nothing where the bytes are no UTF-8
// (cut short, overlong, a surrogate, beyond U+10FFFF).
std::optional<char32_t> NextCharacter(std::string_view utf8, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(utf8[i]); };
    const std::uint8_t lead = byte(at);
    const std::size_t length = LengthFrom(lead);
    if (length == 0 || at + length > utf8.size()) return std::nullopt;
    constexpr std::uint8_t kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t character = lead & kLeadBits[length];
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
        character = (character << 6) | (byte(at + i) & 0x3F);
    }
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (character < kLeast[length] || character > 0x10FFFF ||
        (character >= 0xD800 && character <= 0xDFFF)) {
        return std::nullopt;
    }
    at += length;
    return character;
}

std::optional<char> ByteOf(char32_t character) {
    if (character < 0x80) return static_cast<char>(character);
    const auto found = std::find(kUpperHalf.begin(), kUpperHalf.end(), character);
    if (found == kUpperHalf.end()) return std::nullopt;
    return static_cast<char>(0x80 + (found - kUpperHalf.begin()));
}

}  // namespace

// The encoding is the game's own table, the same on every system: no system's converter
// (glibc's gconv modules, Windows' code pages) need be there, nor agree.
std::string ToWindows1251(std::string_view utf8, std::string_view fileName) {
    std::string bytes;
    bytes.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const std::optional<char32_t> character = NextCharacter(utf8, at);
        const std::optional<char> byte = character ? ByteOf(*character) : std::nullopt;
        if (!byte) throw TFileError(fileName, kCannotWrite);
        bytes += *byte;
    }
    return bytes;
}

std::string WithASeparatorWindows1251Writes(std::string_view utf8) {
    constexpr std::string_view kArabicDecimalSeparator = "\xD9\xAB";  // U+066B
    std::string text;
    text.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        if (utf8.substr(at).starts_with(kArabicDecimalSeparator)) {
            text += ',';
            at += kArabicDecimalSeparator.size();
        } else {
            text += utf8[at++];
        }
    }
    return text;
}
