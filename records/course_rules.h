#pragma once

#include <cstdint>
#include <span>
#include <string>

// What the counts of a recorded game must be to have come from a game: begun from a stake the
// game offers (game/stakes.h), a coin up or down a move, and none after the coins are gone.

// The stake of a game whose first move left `firstCount` coins, or 0 where no stake the game
// offers is one coin away from it.
std::int32_t StakeBefore(std::int32_t firstCount);

// The stake of `counts` where they could come from a game: the first one coin away from a stake,
// each next one a coin up or down from the one before, and none after the coins are gone.
// Otherwise throws TCourseError saying where they could not, naming `name`.
std::int32_t CheckedStake(std::span<const std::int32_t> counts, const std::string& name);
