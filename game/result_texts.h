#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game_result.h"

// The texts that report a game and the running total. They are UTF-8 inside the program and
// become Windows-1251 only where they are written to a file. Lines are parted by a lone CR.

std::string OutcomeText(const TGameResult& game);

// `decimalSeparator` goes into the ratio MaxCoins / Stake; the window passes its locale's.
std::string PeakText(const TGameResult& game, std::string_view decimalSeparator);

std::string TotalText(std::int32_t totalLost);

// MaxCoins / Stake in general format with up to 15 significant digits.
std::string RatioText(std::int32_t maxCoins, std::int32_t stake, std::string_view decimalSeparator);
