#include "record_lines.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <string_view>

#include "record_format.h"

namespace {

// Lines are made a word at a time, the first character in the word's lowest byte, and stored
// with that byte first, whatever the processor's order: a big-endian one turns each word round
// (the compiler's one instruction for it), a little-endian one stores it as it is. A store may
// write beyond the characters it means; the next one, or the next line, covers that.
void Store(char* at, std::uint64_t word) {
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    std::memcpy(at, &word, sizeof(word));
}

constexpr std::uint64_t Characters(std::string_view text) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        word |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
    }
    return word;
}

// The characters of a number of `digits` digits, leading zeros kept, from `shift` bits on.
constexpr std::uint64_t DigitCharacters(std::int64_t value, int digits, int shift = 0) {
    std::uint64_t word = 0;
    for (int i = digits - 1; i >= 0; --i, value /= 10) {
        word |= std::uint64_t('0' + value % 10) << (shift + 8 * i);
    }
    return word;
}

constexpr int DigitCount(std::int64_t value) {
    int digits = 1;
    for (; value >= 10; value /= 10) ++digits;
    return digits;
}

// A line number's last two digits with the "  Z=" that follows them: "07  Z=".
constexpr std::size_t kTailSize = 6;
constexpr std::array<std::uint64_t, 100> kTails = [] {
    std::array<std::uint64_t, 100> table{};
    for (int i = 0; i < 100; ++i) table[i] = DigitCharacters(i, 2) | Characters("  Z=") << 16;
    return table;
}();

// The characters of each count below kTabledCounts with CR LF, and in the top byte how many
// they are. Only the rarest game strays that far from its stake; the table's 80 KB stay in
// the processor's second-level cache.
constexpr std::int32_t kTabledCounts = 10'000;
constexpr std::array<std::uint64_t, kTabledCounts> kCountEnds = [] {
    std::array<std::uint64_t, kTabledCounts> table{};
    for (int count = 0; count < kTabledCounts; ++count) {
        const int digits = DigitCount(count);
        table[count] = DigitCharacters(count, digits) | Characters("\r\n") << (8 * digits) |
                       std::uint64_t(digits + 2) << 56;
    }
    return table;
}();

// Line numbers whose characters before the last two fit a word with "K=".
constexpr std::int64_t kFirstTabledNumber = 100;
constexpr std::int64_t kLastTabledNumber = 99'999'999;

char* PutText(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

char* PutPlainLine(std::int64_t number, std::int32_t count, char* out) {
    out = PutText(out, "K=");
    out = std::to_chars(out, out + 20, number).ptr;
    out = PutText(out, "  Z=");
    out = std::to_chars(out, out + 11, count).ptr;
    return PutText(out, "\r\n");
}

// The lines of the `count` records at `records`, numbered on from `first`, all of one hundred.
char* PutLinesOfAHundred(std::int64_t first, const char* records, std::size_t count, char* out) {
    const std::int64_t hundred = first / 100;
    const int headDigits = DigitCount(hundred);
    const std::uint64_t head = Characters("K=") | DigitCharacters(hundred, headDigits, 16);
    const std::size_t headSize = 2 + static_cast<std::size_t>(headDigits);
    const auto firstTail = static_cast<std::size_t>(first % 100);
    for (std::size_t tail = firstTail; tail != firstTail + count; ++tail, records += kRecordSize) {
        const std::int32_t moveCount = DecodeRecord(records);
        if (static_cast<std::uint32_t>(moveCount) >= kTabledCounts) {
            out = PutPlainLine(hundred * 100 + static_cast<std::int64_t>(tail), moveCount, out);
            continue;
        }
        const std::uint64_t countEnd = kCountEnds[static_cast<std::size_t>(moveCount)];
        Store(out, head);
        Store(out + headSize, kTails[tail]);
        Store(out + headSize + kTailSize, countEnd);
        out += headSize + kTailSize + (countEnd >> 56);
    }
    return out;
}

}  // namespace

char* TRecordLines::Write(const char* records, std::size_t count, char* out) {
    while (count > 0) {
        const std::int64_t number = lastNumber_ + 1;
        std::size_t lines = 1;
        if (number >= kFirstTabledNumber && number <= kLastTabledNumber) {
            lines = std::min(count, static_cast<std::size_t>(100 - number % 100));
            out = PutLinesOfAHundred(number, records, lines, out);
        } else {
            out = PutPlainLine(number, DecodeRecord(records), out);
        }
        records += lines * kRecordSize;
        count -= lines;
        lastNumber_ += static_cast<std::int64_t>(lines);
    }
    return out;
}
