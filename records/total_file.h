#pragma once

#include <string_view>

// The running total TotalLost between runs: one record in this file of the current folder.
inline constexpr std::string_view TotalFileName = "AllSuccess";

// Replaces TotalLost with the total on disk. A missing file is first created holding the
// TotalLost in memory; a file that exists but cannot be read is reported and left alone.
void LoadTotal();

// Writes TotalLost to disk, replacing the file whole: a failed save leaves the old total.
void SaveTotal();
