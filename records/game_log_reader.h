#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "recorded_course.h"

// The most bytes a game log may hold: its four caption lines, and 10,000,000 record lines each
// no longer than "K=10000000  Z=10000100" CR LF, the most coins a stake can grow to.
inline constexpr std::size_t kMaxCaptionLineBytes = 4096;
inline constexpr std::uint64_t kMaxGameLogBytes = 4 * kMaxCaptionLineBytes + 10'000'000ull * 24;

// Reads a game log's bytes, given in pieces of any size, into a course: the outcome and peak
// lines, "K=" n "  Z=" count for n from 1 on, then the outcome and peak lines once more. Takes no
// more than a game log may hold: a line too long, a line not of its kind or a record beyond the
// 10,000,000th throws TCourseError at once, as does Finish() for a log cut short or a course no
// game leaves. Each failure names the file by `name`.
class TGameLogReader {
public:
    explicit TGameLogReader(std::string name, std::uint64_t expectedBytes = 0);

    void Feed(std::span<const char> bytes);
    TRecordedCourse Finish();

private:
    enum class TPart { kOutcome, kPeak, kRecords, kClosingPeak, kEnd };

    // Takes the record lines that begin at `at` and end before `end`; returns where the rest
    // begins.
    const char* RecordLines(const char* at, const char* end);
    void Line(std::string_view line);
    void RecordLine(std::string_view line);
    void NextNumber();
    // The line last counted is not `expected`.
    [[noreturn]] void Damaged(const std::string& expected) const;

    std::string name_;
    TCounts counts_;
    TPart part_ = TPart::kOutcome;
    std::int64_t lines_ = 0;  // lines taken
    std::string outcome_;
    std::string peak_;
    std::string pending_;  // a line begun in the bytes fed before
    // "K=" and the next record's number, then "  Z=".
    std::array<char, 24> head_{'K', '=', '1', ' ', ' ', 'Z', '='};
    std::size_t headSize_ = 7;
};
