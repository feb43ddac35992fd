#pragma once

#include <array>
#include <cstdint>

// What eight moves do to the coin count, for every byte of eight move bits (bit 0 is the first
// move, 1 a coin won). All counts are relative to the count before the first of the eight.
struct TByteMoves {
    std::int8_t net = 0;                 // after all eight
    std::int8_t lowest = 0;              // the lowest after any of them
    std::int8_t highest = 0;             // the highest after any of them
    std::int8_t highestAt = 0;           // the first move, 1 to 8, that reaches `highest`
    std::array<std::int8_t, 8> after{};  // after move i + 1
};

constexpr std::array<TByteMoves, 256> MakeByteMovesTable() {
    std::array<TByteMoves, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        TByteMoves& m = table[byte];
        int count = 0;
        for (int i = 0; i < 8; ++i) {
            count += (byte >> i) & 1 ? 1 : -1;
            m.after[i] = static_cast<std::int8_t>(count);
            if (i == 0 || count < m.lowest) m.lowest = static_cast<std::int8_t>(count);
            if (i == 0 || count > m.highest) {
                m.highest = static_cast<std::int8_t>(count);
                m.highestAt = static_cast<std::int8_t>(i + 1);
            }
        }
        m.net = static_cast<std::int8_t>(count);
    }
    return table;
}

inline constexpr std::array<TByteMoves, 256> kByteMoves = MakeByteMovesTable();
