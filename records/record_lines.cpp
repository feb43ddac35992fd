#include "record_lines.h"

#include <array>
#include <charconv>
#include <string_view>

#include "record_format.h"

namespace {

char* PutText(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

}  // namespace

char* TRecordLines::Write(const char* records, std::size_t count, char* out) {
    TLine line = line_;
    for (std::size_t i = 0; i < count; ++i) {
        // The lines that step from the one before, in a loop of their own, with nothing else to
        // hold in registers.
        if (line.inRegisters) {
            for (; i < count; ++i) {
                if (!line.StepTo(DecodeRecord(records + i * kRecordSize))) break;
                out = line.Put(out);
            }
            if (i == count) break;
        }
        line = TLine::Of(line.number + 1, DecodeRecord(records + i * kRecordSize));
        out = line.inRegisters ? line.Put(out) : TLine::PutWide(line, out);
    }
    line_ = line;
    return out;
}

bool TRecordLines::TDigits::Of(std::int64_t value, TDigits& digits) {
    std::array<char, 20> text{};
    const char* end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    digits.size = static_cast<int>(end - text.data());
    if (value < 0 || digits.size > 8) return false;
    digits.characters = 0;
    std::memcpy(&digits.characters, text.data(), static_cast<std::size_t>(digits.size));
    digits.lastShift = 8 * (digits.size - 1);
    return true;
}

TRecordLines::TLine TRecordLines::TLine::Of(std::int64_t number, std::int32_t count) {
    TLine line;
    line.number = number;
    line.count = count;
    line.inRegisters =
        TDigits::Of(number, line.numberDigits) && TDigits::Of(count, line.countDigits);
    return line;
}

char* TRecordLines::TLine::PutWide(TLine line, char* out) {
    out = PutText(out, "K=");
    out = std::to_chars(out, out + 20, line.number).ptr;
    out = PutText(out, "  Z=");
    out = std::to_chars(out, out + 11, line.count).ptr;
    return PutText(out, "\r\n");
}
