#include "game_log_reader.h"

#include <algorithm>
#include <cstring>

#include "course_error.h"
#include "course_rules.h"

namespace {

constexpr std::size_t kMostRecords = 10'000'000;
// A record line's most: "K=" and ten digits, "  Z=", a sign and ten digits, CR. Anything longer
// is no record of a game's.
constexpr std::size_t kMaxRecordLineBytes = 2 + 10 + 4 + 11 + 1;
constexpr std::string_view kRecordStart = "K=";

const std::string kRecordLine = "быть «K=номер  Z=число монет», номера подряд с 1";

// The count at the end of a record line, after its "  Z=": an optional minus and one to ten
// digits, within 32 bits; false where it is no such count.
bool ParseCount(std::string_view text, std::int32_t& count) {
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) text.remove_prefix(1);
    // As the game writes them: no sign but a minus, no leading zero, no minus before 0.
    if (text.empty() || text.size() > 10 || (text[0] == '0' && (negative || text.size() > 1))) {
        return false;
    }
    std::int64_t value = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9') return false;
        value = value * 10 + (digit - '0');
    }
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return false;
    count = static_cast<std::int32_t>(value);
    return true;
}

}  // namespace

TGameLogReader::TGameLogReader(std::string name, std::uint64_t expectedBytes)
    : name_(std::move(name)) {
    // A game's record lines are 12 to 20 bytes long.
    counts_.reserve(
        static_cast<std::size_t>(std::min<std::uint64_t>(kMostRecords, expectedBytes / 12)));
}

void TGameLogReader::Feed(std::span<const char> bytes) {
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    while (at != end) {
        if (pending_.empty() && part_ == TPart::kRecords) {
            at = RecordLines(at, end);
            if (at == end) break;
        }
        const char* const lineEnd = static_cast<const char*>(std::memchr(at, '\n', end - at));
        const char* const taken = lineEnd == nullptr ? end : lineEnd;
        if (pending_.size() + (taken - at) > kMaxCaptionLineBytes) {
            ++lines_;
            Damaged(part_ == TPart::kRecords ? kRecordLine : "быть не длиннее 4096 байт");
        }
        pending_.append(at, taken);
        if (lineEnd == nullptr) break;
        at = lineEnd + 1;
        Line(pending_);
        pending_.clear();
    }
}

// The lines that end in the bytes given, read in place: a game log is all record lines but four.
const char* TGameLogReader::RecordLines(const char* at, const char* end) {
    while (part_ == TPart::kRecords) {
        // What is no record line, or may not be, is the closing lines' or goes on in the next
        // bytes: the caller takes it as any line.
        if (end - at < 2 || std::memcmp(at, kRecordStart.data(), 2) != 0) return at;
        const std::size_t left = std::min<std::size_t>(end - at, kMaxRecordLineBytes + 1);
        const char* const lineEnd = static_cast<const char*>(std::memchr(at, '\n', left));
        if (lineEnd == nullptr) {
            if (left <= kMaxRecordLineBytes) return at;  // the line goes on in the next bytes
            ++lines_;
            Damaged(kRecordLine);
        }
        Line({at, static_cast<std::size_t>(lineEnd - at)});
        at = lineEnd + 1;
    }
    return at;
}

// One line, as it was before its LF.
void TGameLogReader::Line(std::string_view line) {
    ++lines_;
    if (part_ == TPart::kEnd) course_error::TextAfterTheEnd(name_, lines_);
    if (line.empty() || line.back() != '\r') Damaged("быть текстом, который кончается на CR LF");
    line.remove_suffix(1);
    switch (part_) {
        case TPart::kOutcome:
            outcome_ = line;
            part_ = TPart::kPeak;
            return;
        case TPart::kPeak:
            peak_ = line;
            part_ = TPart::kRecords;
            return;
        case TPart::kRecords:
            if (line.starts_with(kRecordStart)) return RecordLine(line);
            if (line != outcome_) Damaged(kRecordLine + " или повторять строку 1, итог игры");
            part_ = TPart::kClosingPeak;
            return;
        case TPart::kClosingPeak:
            if (line != peak_) Damaged("повторять строку 2, наибольшее число монет");
            part_ = TPart::kEnd;
            return;
        case TPart::kEnd:
            return;
    }
}

void TGameLogReader::RecordLine(std::string_view line) {
    const std::string_view head(head_.data(), headSize_);
    std::int32_t count = 0;
    if (!line.starts_with(head) || !ParseCount(line.substr(headSize_), count)) {
        Damaged("быть «" + std::string(head) + "число монет»");
    }
    if (counts_.size() == kMostRecords) course_error::TooManyMoves(name_);
    counts_.push_back(count);
    NextNumber();
}

// Counts the number in head_ on by one, in its digits: a carry past the first digit makes room
// for one more.
void TGameLogReader::NextNumber() {
    constexpr std::size_t kFirstDigit = 2;
    constexpr std::size_t kTail = 4;  // "  Z="
    std::size_t digit = headSize_ - kTail;
    while (digit > kFirstDigit && head_[digit - 1] == '9') head_[--digit] = '0';
    if (digit > kFirstDigit) {
        ++head_[digit - 1];
        return;
    }
    std::memmove(&head_[kFirstDigit + 1], &head_[kFirstDigit], headSize_ - kFirstDigit);
    head_[kFirstDigit] = '1';
    ++headSize_;
}

void TGameLogReader::Damaged(const std::string& expected) const {
    course_error::DamagedLine(name_, lines_, expected);
}

TRecordedCourse TGameLogReader::Finish() {
    if (part_ != TPart::kEnd) course_error::CutShort(name_, lines_);
    if (!pending_.empty()) course_error::TextAfterTheEnd(name_, lines_ + 1);
    TRecordedCourse course;
    course.stake = CheckedStake(counts_, name_);
    course.counts = std::move(counts_);
    return course;
}
