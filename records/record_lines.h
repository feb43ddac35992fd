#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The game log's record lines, "K=" number "  Z=" count CR LF, each made from the one before.
// The numbers count up by one and a game's counts step by one coin, so a line mostly differs
// from the last in the last two digits of each. Both numbers are kept in registers, split into
// the characters of their other digits and those last two as a small number, whose characters
// a table gives: a step changes the small number alone, until it leaves the range in which the
// other digits and the length stay as they are. Then, or for a count that does not step by
// one, the line is built anew from the numbers.
class TRecordLines {
public:
    // What a line may take, with the whole words it writes beyond its own end.
    static constexpr std::size_t kRoom = 48;

    // Writes the lines of the `count` records at `records`, numbered on from the last line
    // written, to `out`, which has room for kRoom bytes a line; returns where they end.
    char* Write(const char* records, std::size_t count, char* out);

private:
    // A number of one to eight digits and no sign, as it is written.
    struct TNumber {
        std::uint64_t head = 0;  // the characters before the tail, the first in the lowest byte
        int tail = 0;            // the last two digits; all of a number below 100
        int tailLow = 0;         // the range in which the tail keeps its length and head
        unsigned tailSpan = 0;
        int tailShift = 0;  // where the tail's characters go in the word
        int size = 0;
        const std::uint16_t* tails = nullptr;  // the characters of each tail

        // False for a negative number, or one of more than eight digits.
        static bool Of(std::int64_t value, TNumber& number);

        bool Step(int by) {
            tail += by;
            return static_cast<unsigned>(tail - tailLow) <= tailSpan;
        }
        // How many steps up the tail has before it runs out (99 becomes 100).
        int StepsUp() const { return tailLow + static_cast<int>(tailSpan) - tail; }
        std::uint64_t Characters() const {
            return head | (std::uint64_t{tails[tail]} << tailShift);
        }
    };

    // One line's numbers: a value, so that the loop keeps it in registers, where the characters
    // it stores cannot change it.
    struct TLine {
        std::int64_t number = 0;
        std::int32_t count = 0;
        TNumber numberText;
        TNumber countText;
        bool inRegisters = false;  // both numbers fit TNumber

        static TLine Of(std::int64_t number, std::int32_t count);
        bool StepTo(std::int32_t nextCount);  // with the line number's tail not at its end
        char* Put(char* out) const;
        // A line of numbers too long for a word, or of a negative count, which no game leaves.
        static char* PutWide(TLine line, char* out);
    };

    TLine line_;
};

// To the next line, unless its count does not step by one from this one's or its tail runs out.
// The line number's own step is the caller's, who knows how many it has.
inline bool TRecordLines::TLine::StepTo(std::int32_t nextCount) {
    const std::int64_t countStep = std::int64_t{nextCount} - count;
    if ((countStep != 1 && countStep != -1) || !countText.Step(static_cast<int>(countStep))) {
        return false;
    }
    ++numberText.tail;
    count = nextCount;
    return true;
}

inline char* TRecordLines::TLine::Put(char* out) const {
    // Each store writes a whole word, little-endian: the first character first. The next
    // store, or the next line, covers what lies beyond its end.
    const auto store = [](char* at, std::uint64_t word) { std::memcpy(at, &word, sizeof(word)); };
    store(out, 0x3D4B);  // "K="
    store(out + 2, numberText.Characters());
    out += 2 + numberText.size;
    store(out, 0x3D5A2020);  // "  Z="
    store(out + 4, countText.Characters());
    out += 4 + countText.size;
    store(out, 0x0A0D);  // CR LF
    return out + 2;
}
