#pragma once

#include <cstdint>

#include "game_result.h"
#include "walk_limits.h"

// The rule of a game, move by move, as the player is told it: a digit drawn a move, a coin won
// when it is the guess and lost when not, until the coins are gone or the move limit is
// reached; the peak and the first move at it noted; the count after each logged move handed
// to `log`. walk.h plays the same games far faster; the tests hold the two to the same results
// and the benchmarks measure one against the other.
//
// `draw` is any callable giving 0 or 1, `log` any callable taking a count.
template <class Draw, class Log>
TGameResult PlayMoveByMove(Draw&& draw, std::int32_t stake, std::int32_t guess, TWalkLimits limits,
                           Log&& log) {
    TGameResult game{stake, guess, 0, stake, stake, 0};
    while (game.Coins > 0 && game.Moves < limits.moves) {
        ++game.Moves;
        game.Coins += draw() == guess ? 1 : -1;
        if (game.Coins > game.MaxCoins) {
            game.MaxCoins = game.Coins;
            game.MaxMove = game.Moves;
        }
        if (game.Moves <= limits.loggedMoves) log(game.Coins);
    }
    return game;
}

// The digits of a source of words as a game draws them: the words in turn, each from bit 0 up,
// a 1 bit the digit 1. `Bits` is any type with `std::uint64_t NextWord()`, as TRandomSource.
template <class Bits>
class TDigitsOf {
public:
    explicit TDigitsOf(Bits& bits) : bits_(bits) {}

    std::int32_t operator()() {
        if (bitsLeft_ == 0) {
            word_ = bits_.NextWord();
            bitsLeft_ = 64;
        }
        const auto digit = static_cast<std::int32_t>(word_ & 1);
        word_ >>= 1;
        --bitsLeft_;
        return digit;
    }

private:
    Bits& bits_;
    std::uint64_t word_ = 0;
    int bitsLeft_ = 0;
};
