#pragma once

#include <cstdint>

// A game stops when this many moves have been made.
inline constexpr std::int32_t MaxMoves = 2'000'000'000;
// Only the coin counts after moves 1 to this are handed to the move sink.
inline constexpr std::int32_t MaxLoggedMoves = 10'000'000;

// The outcome of one game.
struct TGameResult {
    std::int32_t Stake = 0;
    std::int32_t Guess = 0;
    std::int32_t Moves = 0;     // moves made, 0 to MaxMoves
    std::int32_t Coins = 0;     // coins held at the end
    std::int32_t MaxCoins = 0;  // highest count held, never below Stake
    std::int32_t MaxMove = 0;   // first move at MaxCoins; 0 when the coins never rose above Stake

    friend bool operator==(const TGameResult&, const TGameResult&) = default;
};

// Only a ruin ends a game early, so the move count alone tells a lost game. Coins reaching 0
// exactly on the last move still count as survived.
inline bool IsLost(const TGameResult& game) { return game.Moves < MaxMoves; }
