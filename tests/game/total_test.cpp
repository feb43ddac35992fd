/*
 * Checks the running total after a game, which is the total before + stake - final coins, kept in
 * 32 bits: 10 + 10 - 25 = -5 in the first row.
 */
#include "total.h"

#include <gtest/gtest.h>

#include <limits>

#include "print_game_result.h"

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct TTotalCase {
    const char* name;
    std::int32_t before;
    TGameResult game;
    std::int32_t after;
};

TEST(TotalAfterGame, Cases) {
    // At the top, 2^31 - 1 + 10 - 2^32 = -2^31 + 9. Signed overflow is undefined in C++, so the
    // wrap must come from unsigned or wider arithmetic.
    const TTotalCase cases[] = {
        {"a survived game ahead lowers the total", 10, {10, 1, MaxMoves, 25, 40, 7}, -5},
        {"a lost game costs the stake", 10, {20, 0, 36, 0, 20, 0}, 30},
        {"no stake changes nothing", 3, {0, 0, 0, 0, 0, 0}, 3},
        {"ruined on the last move costs the stake", 0, {50, 1, MaxMoves, 0, 60, 5}, 50},
        {"wraps past the top", kMax, {10, 1, 36, 0, 10, 0}, kMin + 9},
        // -2^31 - 2,000,000,000 + 2^32
        {"wraps past the bottom",
         kMin,
         {10, 1, MaxMoves, 2'000'000'010, 2'000'000'010, MaxMoves},
         147'483'648},
    };
    for (const TTotalCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TotalAfterGame(c.before, c.game), c.after);
    }
}

}  // namespace
