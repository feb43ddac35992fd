#pragma once

#include <string_view>

#include "saved.h"

// The running total TotalLost between runs: one record in this file of the current folder.
inline constexpr std::string_view TotalFileName = "AllSuccess";

// Replaces TotalLost with the total on disk. A missing file is first created holding the
// TotalLost in memory, and what that save tells is returned. A file that exists but cannot be
// read is reported and left alone; so is one that may be another user's link in a shared folder
// (a hard one, which has other names there), from which nothing is read.
TSaved LoadTotal();

// Writes TotalLost to disk, replacing the file whole: a failed save leaves the old total.
TSaved SaveTotal();
