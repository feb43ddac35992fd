#include "record_lines.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "record_format.h"

namespace {

// The characters of 0 to 99 as two digits ("07"), and of 0 to 9 as one, the first in the
// lowest byte.
constexpr std::array<std::uint16_t, 100> kTwoDigits = [] {
    std::array<std::uint16_t, 100> table{};
    for (int i = 0; i < 100; ++i)
        table[i] = static_cast<std::uint16_t>(('0' + i / 10) | ('0' + i % 10) << 8);
    return table;
}();
constexpr std::array<std::uint16_t, 10> kOneDigit = [] {
    std::array<std::uint16_t, 10> table{};
    for (int i = 0; i < 10; ++i) table[i] = static_cast<std::uint16_t>('0' + i);
    return table;
}();

char* PutText(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

}  // namespace

char* TRecordLines::Write(const char* records, std::size_t count, char* out) {
    TLine line = line_;
    const char* next = records;
    const char* const end = records + count * kRecordSize;
    while (next != end) {
        // The lines that step from the one before, in a loop of their own, with nothing else to
        // hold in registers: the line number's tail has room for `steps` of them.
        if (line.inRegisters) {
            const auto steps = static_cast<std::size_t>(line.numberText.StepsUp());
            const char* const stop =
                next +
                std::min(steps, static_cast<std::size_t>(end - next) / kRecordSize) * kRecordSize;
            const char* const first = next;
            for (; next != stop && line.StepTo(DecodeRecord(next)); next += kRecordSize) {
                out = line.Put(out);
            }
            line.number += (next - first) / static_cast<std::ptrdiff_t>(kRecordSize);
            if (next == end) break;
        }
        line = TLine::Of(line.number + 1, DecodeRecord(next));
        out = line.inRegisters ? line.Put(out) : TLine::PutWide(line, out);
        next += kRecordSize;
    }
    line_ = line;
    return out;
}

bool TRecordLines::TNumber::Of(std::int64_t value, TNumber& number) {
    if (value < 0 || value > 99'999'999) return false;
    std::array<char, 8> text{};
    const char* end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    number.size = static_cast<int>(end - text.data());
    // The tail is the last two digits; below 100 it is the whole number, which keeps its
    // length from 0 to 9, or from 10 to 99.
    const int headSize = std::max(number.size - 2, 0);
    number.head = 0;
    std::memcpy(&number.head, text.data(), static_cast<std::size_t>(headSize));
    number.tail = static_cast<int>(value % 100);
    number.tailLow = value >= 10 && value < 100 ? 10 : 0;
    number.tailSpan = value < 10 ? 9 : value < 100 ? 89 : 99;
    number.tailShift = 8 * headSize;
    number.tails = value < 10 ? kOneDigit.data() : kTwoDigits.data();
    return true;
}

TRecordLines::TLine TRecordLines::TLine::Of(std::int64_t number, std::int32_t count) {
    TLine line;
    line.number = number;
    line.count = count;
    line.inRegisters = TNumber::Of(number, line.numberText) && TNumber::Of(count, line.countText);
    return line;
}

char* TRecordLines::TLine::PutWide(TLine line, char* out) {
    out = PutText(out, "K=");
    out = std::to_chars(out, out + 20, line.number).ptr;
    out = PutText(out, "  Z=");
    out = std::to_chars(out, out + 11, line.count).ptr;
    return PutText(out, "\r\n");
}
