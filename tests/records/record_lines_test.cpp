#include "record_lines.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

#include "record_bytes.h"

namespace {

// Writes the lines in pieces of `piece` records, as the export hands them over block by block,
// numbered from `firstNumber`.
std::string WrittenLines(const std::vector<std::int32_t>& counts, std::size_t piece,
                         std::int64_t firstNumber = 1) {
    TRecordLines lines(firstNumber - 1);
    std::string text;
    for (std::size_t first = 0; first < counts.size(); first += piece) {
        const std::size_t records = std::min(piece, counts.size() - first);
        const std::string recordBytes = RecordBytes(std::span(counts).subspan(first, records));
        std::vector<char> out(records * TRecordLines::kRoom);
        const char* end = lines.Write(recordBytes.data(), records, out.data());
        text.append(out.data(), static_cast<std::size_t>(end - out.data()));
    }
    return text;
}

struct TLinesCase {
    const char* name;
    std::vector<std::int32_t> counts;
};

TEST(RecordLines, EveryStepAsAPlainConversionWritesIt) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    const TLinesCase cases[] = {
        {"a carry and a borrow through every length",
         {8, 9, 10, 11, 10, 9, 8, 98, 99, 100, 101, 100, 99, 998, 999, 1000, 999}},
        {"down to 0 and up again", {2, 1, 0, 1, 2, 1, 0, 0, 1}},
        {"long runs of nines and zeros", {1999999, 2000000, 1999999, 10000000, 9999999, 10000000}},
        {"eight digits and nine", {99999998, 99999999, 100000000, 100000001, 100000000, 99999999}},
        {"counts that jump", {5, 17, 16, 3000, -4, -5, -4, 12, 13}},
        {"four digits and five", {9998, 9999, 10000, 10001, 10000, 9999, 0, 10000}},
        {"the extremes", {kMax, kMax - 1, kMax, kMin, kMin + 1, 0, -1}},
    };
    for (const TLinesCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, c.counts.size()}) {
            EXPECT_EQ(WrittenLines(c.counts, piece), PlainRecordLines(c.counts, 1))
                << "piece " << piece;
        }
    }
}

// Line numbers across each change of their length, up to ten digits: the plain way below 100
// and past eight digits, from the tables between.
TEST(RecordLines, LineNumbersOfEveryLength) {
    const std::vector<std::int32_t> counts = {7, 8, 9, 10, 11, 10, 9999, 10000, -1, 100, 99, 98};
    const std::int64_t firstNumbers[] = {1, 95, 995, 999'995, 9'999'995, 99'999'995, 999'999'995};
    for (const std::int64_t first : firstNumbers) {
        SCOPED_TRACE(first);
        for (const std::size_t piece : {std::size_t{1}, std::size_t{4}, counts.size()}) {
            EXPECT_EQ(WrittenLines(counts, piece, first), PlainRecordLines(counts, first))
                << "piece " << piece;
        }
    }
}

// A walk of a million steps of one coin, with now and then a jump, as any file may hold:
// every line as the plain conversion writes it, line numbers past a million included.
TEST(RecordLines, MatchesThePlainConversionOnARandomWalk) {
    std::mt19937 random(2026);
    std::vector<std::int32_t> counts;
    std::int32_t count = 100;
    for (int i = 0; i < 1'000'000; ++i) {
        if (random() % 10'000 == 0) {
            count = static_cast<std::int32_t>(random() % 200'000'000) - 1000;
        } else {
            count += random() % 2 ? 1 : -1;
        }
        counts.push_back(count);
    }
    EXPECT_EQ(WrittenLines(counts, 65'536), PlainRecordLines(counts, 1));
}

}  // namespace
