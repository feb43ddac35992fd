/*
 * Compares the Russian texts about a game's outcome, its peak and the running total, and the ratio
 * of peak to stake, with strings written out in full. Both tests walk a table of rows, and
 * SCOPED_TRACE puts the row into the failure message. The comparison is exact, so the spaces
 * around the numbers and the \r between lines count as well.
 */
#include "result_texts.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The text in actual is already made while the table is built, so the loop only compares.
struct TTextCase {
    const char* name;
    std::string actual;
    std::string expected;
};

TEST(ResultTexts, EveryForm) {
    const TGameResult lost{10, 1, 36, 0, 12, 3};
    const TGameResult survived{100, 0, MaxMoves, 4567, 9000, 123456};
    // A peak equal to the stake, at move 0, selects the text of complete failure, which has no
    // ratio.
    const TGameResult neverAhead{10, 1, 10, 0, 10, 0};
    // With a stake of 0 the peak is 0 too, so this game gets that same text and 0 / 0 is not
    // needed.
    const TGameResult noStake{0, 0, 0, 0, 0, 0};
    // In the peak row, a stake of 30 and a peak of 31 give a gain of 31 - 30 = 1 and a ratio of 31
    // / 30. A positive total is a loss; a negative one is a gain, written without its sign. The
    // lowest total, -2^31, has no positive counterpart in 32 bits, so 2147483648 needs wider or
    // unsigned arithmetic.
    const TTextCase cases[] = {
        {"lost", OutcomeText(lost),
         "Вы проиграли все свои 10 монет\rЧисло сделанных ходов равно:  36"},
        {"no stake", OutcomeText(noStake),
         "Вы проиграли все свои 0 монет\rЧисло сделанных ходов равно:  0"},
        {"survived", OutcomeText(survived),
         "Удивительно! Вы не проиграли свои 100 монет до конца игры!\r"
         "Число сделанных ходов равно:  2000000000\r"
         "Число ваших монет в конце игры:  4567"},
        {"never above the stake", PeakText(neverAhead, ","),
         "Вы имели  10 монет, \r"
         "когда число сделанных ходов было равно:  0\r"
         "Вы имели полную неудачу в этой игре.\r"
         "Лучше было вообще не начинать эту игру, не делать ни одного хода.\r"
         "\r"
         "Ваш максимальный выигрыш в этой игре равен:  0"},
        {"no stake, no division", PeakText(noStake, ","),
         "Вы имели  0 монет, \r"
         "когда число сделанных ходов было равно:  0\r"
         "Вы имели полную неудачу в этой игре.\r"
         "Лучше было вообще не начинать эту игру, не делать ни одного хода.\r"
         "\r"
         "Ваш максимальный выигрыш в этой игре равен:  0"},
        {"a peak", PeakText({30, 1, 36, 0, 31, 1}, ","),
         "У вас было максимальное количество монет:  31   ,\r"
         "когда число сделанных ходов было равно:     1\r"
         "\r"
         "Именно тогда вам надо было окончить игру!\r"
         "Именно тогда вы могли получить максимальный выигрыш:    1\r"
         "\r"
         "Ваш максимальный выигрыш в этой игре:   1\r"
         "Ваше первоначальное количество монет возросло бы при этом в  1,03333333333333  раз"},
        {"total 0", TotalText(0), "Вы проиграли всего: 0"},
        {"total lost", TotalText(7), "Вы проиграли всего: 7"},
        {"total won", TotalText(-7), "Ваш выигрыш: 7"},
        {"lowest total", TotalText(std::numeric_limits<std::int32_t>::min()),
         "Ваш выигрыш: 2147483648"},
        {"highest total", TotalText(std::numeric_limits<std::int32_t>::max()),
         "Вы проиграли всего: 2147483647"},
    };
    for (const TTextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

struct TRatioCase {
    std::int32_t maxCoins;
    std::int32_t stake;
    const char* comma;
    const char* point;
};

TEST(ResultTexts, RatioUnderEitherSeparator) {
    // At most 15 significant digits are written, with no trailing zeros: 31 / 30 gives 1 and
    // fourteen decimals. Near two billion coins the last digit must survive: 2,000,000,001 / 30 is
    // 66666666.7.
    const TRatioCase cases[] = {
        {37, 10, "3,7", "3.7"},
        {60, 30, "2", "2"},
        {31, 30, "1,03333333333333", "1.03333333333333"},
        {2'000'000'100, 100, "20000001", "20000001"},
        {2'000'000'010, 30, "66666667", "66666667"},
        {2'000'000'001, 30, "66666666,7", "66666666.7"},
    };
    for (const TRatioCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxCoins << "/" << c.stake);
        EXPECT_EQ(RatioText(c.maxCoins, c.stake, ","), c.comma);
        EXPECT_EQ(RatioText(c.maxCoins, c.stake, "."), c.point);
    }
}

}  // namespace
