/*
 * Builds the Russian messages that tell how a game ended, where its peak lay and how the running
 * total stands. Each function formats the numbers it is given and returns one string, changing
 * nothing else, with no line break at the end. PeakText leaves its last figure to RatioText, which
 * is where the separator it was passed is used.
 */
#include "result_texts.h"

#include <array>
#include <charconv>
#include <cstdlib>

namespace {

constexpr char kCr = '\r';  // the line break inside a text

std::string Num(std::int64_t value) { return std::to_string(value); }

}  // namespace

std::string OutcomeText(const TGameResult& game) {
    const std::string moves = "Число сделанных ходов равно:  " + Num(game.Moves);
    if (IsLost(game)) {
        return "Вы проиграли все свои " + Num(game.Stake) + " монет" + kCr + moves;
    }
    return "Удивительно! Вы не проиграли свои " + Num(game.Stake) + " монет до конца игры!" + kCr +
           moves + kCr + "Число ваших монет в конце игры:  " + Num(game.Coins);
}

std::string PeakText(const TGameResult& game, std::string_view decimalSeparator) {
    // The peak is widened first, so the subtraction runs in 64 bits. A peak of 130 on a stake of
    // 100 gives 30.
    const std::string gain = Num(std::int64_t{game.MaxCoins} - game.Stake);
    // The walk sets MaxMove only when the count rises above the stake, so 0 means it never did:
    // the peak is then the stake itself and the gain is 0. This branch gives no ratio.
    if (game.MaxMove <= 0) {
        return "Вы имели  " + Num(game.Stake) + " монет, " + kCr +
               "когда число сделанных ходов было равно:  " + Num(game.MaxMove) + kCr +
               "Вы имели полную неудачу в этой игре." + kCr +
               "Лучше было вообще не начинать эту игру, не делать ни одного хода." + kCr + kCr +
               "Ваш максимальный выигрыш в этой игре равен:  " + gain;
    }
    return "У вас было максимальное количество монет:  " + Num(game.MaxCoins) + "   ," + kCr +
           "когда число сделанных ходов было равно:     " + Num(game.MaxMove) + kCr + kCr +
           "Именно тогда вам надо было окончить игру!" + kCr +
           "Именно тогда вы могли получить максимальный выигрыш:    " + gain + kCr + kCr +
           "Ваш максимальный выигрыш в этой игре:   " + gain + kCr +
           "Ваше первоначальное количество монет возросло бы при этом в  " +
           RatioText(game.MaxCoins, game.Stake, decimalSeparator) + "  раз";
}

std::string TotalText(std::int32_t totalLost) {
    // A total of 0 is told as a loss of 0; a total of -25 is told as a win of 25.
    if (totalLost >= 0) return "Вы проиграли всего: " + Num(totalLost);
    // Negated in 64 bits, so that the lowest 32-bit total shows its true size.
    return "Ваш выигрыш: " + Num(-std::int64_t{totalLost});
}

std::string RatioText(std::int32_t maxCoins, std::int32_t stake,
                      std::string_view decimalSeparator) {
    const long double ratio = static_cast<long double>(maxCoins) / stake;
    std::array<char, 64> digits{};
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), ratio,
                                            std::chars_format::general, 15);
    std::string text;
    for (const char* p = digits.data(); p != end; ++p) {
        // to_chars writes a point whatever the locale, and general format drops trailing zeros:
        // 150 over 100 gives "1.5", 200 over 100 gives "2". The separator may be longer than one
        // character, so the text is rebuilt instead of being patched in place.
        if (*p == '.') {
            text += decimalSeparator;
        } else {
            text += *p;
        }
    }
    return text;
}
