#include "total.h"

std::int32_t TotalLost = 0;

std::int32_t TotalAfterGame(std::int32_t totalLost, const TGameResult& game) {
    // Unsigned arithmetic wraps by definition; converting back to signed is two's complement.
    const auto stake = static_cast<std::uint32_t>(game.Stake);
    const auto change = IsLost(game) ? stake : stake - static_cast<std::uint32_t>(game.Coins);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(totalLost) + change);
}
