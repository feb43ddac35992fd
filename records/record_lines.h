#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The game log's record lines, "K=" number "  Z=" count CR LF, each made from the one before.
// The numbers count up by one and a game's counts step by one coin, so a line mostly differs
// from the last in the last digit of each: both numbers are kept in registers, their last
// digits apart, and a step adds one to the last digit or takes one from it; a carry or a
// borrow goes on into the others there. A longer or shorter number, or a count that does not
// step by one, builds the line anew.
class TRecordLines {
public:
    // What a line may take, with the whole words it writes beyond its own end.
    static constexpr std::size_t kRoom = 48;

    // Writes the lines of the `count` records at `records`, numbered on from the last line
    // written, to `out`, which has room for kRoom bytes a line; returns where they end.
    char* Write(const char* records, std::size_t count, char* out);

private:
    struct TDigits {
        std::uint64_t characters = 0;
        int size = 0;
        int lastShift = 0;
        static bool Of(std::int64_t value, TDigits& digits);
        std::uint64_t Characters() const { return characters; }
        bool Step(int by);
        bool StepThroughARun(int by);
    };

    // One line's numbers: a value, so that the loop keeps it in registers, where the characters
    // it stores cannot change it.
    struct TLine {
        std::int64_t number = 0;
        std::int32_t count = 0;
        TDigits numberDigits;
        TDigits countDigits;
        bool inRegisters = false;  // both numbers fit TDigits

        static TLine Of(std::int64_t number, std::int32_t count);
        bool StepTo(std::int32_t nextCount);
        char* Put(char* out) const;
        // A line of numbers too long for a word, or of a negative count, which no game leaves.
        static char* PutWide(TLine line, char* out);
    };

    TLine line_;
};

inline bool TRecordLines::TDigits::Step(int by) {
    if (static_cast<char>(characters >> lastShift) == (by > 0 ? '9' : '0'))
        return StepThroughARun(by);
    characters += static_cast<std::uint64_t>(static_cast<std::int64_t>(by)) << lastShift;
    return true;
}
inline bool TRecordLines::TDigits::StepThroughARun(int by) {
    constexpr auto all = [](char c) { return 0x0101010101010101 * std::uint8_t(c); };
    const int unused = 56 - lastShift;
    std::uint64_t x = characters << unused;
    const int run = std::countl_zero(x ^ all(by > 0 ? '9' : '0')) / 8;
    if (run >= size) return false;
    const std::uint64_t runMask = ~std::uint64_t{0} << (64 - 8 * run);
    x = (x & ~runMask) | (all(by > 0 ? '0' : '9') & runMask);
    x += static_cast<std::uint64_t>(static_cast<std::int64_t>(by)) << (56 - 8 * run);
    characters = x >> unused;
    return size == 1 || static_cast<char>(characters) != '0';
}

inline bool TRecordLines::TLine::StepTo(std::int32_t nextCount) {
    const std::int64_t countStep = std::int64_t{nextCount} - count;
    if (!inRegisters || (countStep != 1 && countStep != -1) || !numberDigits.Step(1) ||
        !countDigits.Step(static_cast<int>(countStep))) {
        return false;
    }
    ++number;
    count = nextCount;
    return true;
}

inline char* TRecordLines::TLine::Put(char* out) const {
    // Each store writes a whole word, little-endian: the first character first. The next
    // store, or the next line, covers what lies beyond its end.
    const auto store = [](char* at, std::uint64_t word) { std::memcpy(at, &word, sizeof(word)); };
    store(out, 0x3D4B);  // "K="
    store(out + 2, numberDigits.Characters());
    out += 2 + numberDigits.size;
    store(out, 0x3D5A2020);  // "  Z="
    store(out + 4, countDigits.Characters());
    out += 4 + countDigits.size;
    store(out, 0x0A0D);  // CR LF
    return out + 2;
}
