#pragma once

#include <cstddef>
#include <cstdint>

// The game log's record lines, "K=" number "  Z=" count CR LF, one for each record, numbered
// on from the lines written before. A hundred lines in a row share all but the last two
// characters of their number, which are made once a hundred; those last two with "  Z=" come
// from a table, and so does a count below 10,000, with its CR LF, which is every count of a
// game but the rarest. Any other line is converted the plain way: a line number below 100 or
// of more than eight digits, a count below 0 or of more than four digits.
class TRecordLines {
public:
    // What a line may take, with the whole words it writes beyond its own end.
    static constexpr std::size_t kRoom = 48;

    // The first line is numbered one after `lastNumber`.
    explicit TRecordLines(std::int64_t lastNumber = 0) : lastNumber_(lastNumber) {}

    // Writes the lines of the `count` records at `records` to `out`, which has room for kRoom
    // bytes a line; returns where they end.
    char* Write(const char* records, std::size_t count, char* out);

private:
    std::int64_t lastNumber_;
};
