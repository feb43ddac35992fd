#pragma once

#include <string_view>

// The game log, this file of the current folder: Windows-1251 text with CR LF line ends.
inline constexpr std::string_view GameLogFileName = "Kvadrel.txt";

// Writes the game log from the move log: the outcome and peak captions (UTF-8, with their lone
// CRs) as the first two lines, then "K=" n "  Z=" count for each record, then the two captions
// once more. Either the new log is complete on disk or it throws TFileError and the previous
// game log is as it was.
void ExportGameLog(std::string_view outcomeCaption, std::string_view peakCaption);
