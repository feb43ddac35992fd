#pragma once

#include <string_view>

#include "file_error.h"
#include "file_identity.h"
#include "saved.h"

// The game log, this file of the current folder: Windows-1251 text with CR LF line ends.
inline constexpr std::string_view GameLogFileName = "Kvadrel.txt";

// Writes the game log from the move log: the outcome and peak captions (UTF-8, with their lone
// CRs) as the first two lines, then "K=" n "  Z=" count for each record, then the two captions
// once more. The move log must still be `recordedLog`, the one the captions tell of: a log
// another copy of the game has recorded since is refused with TMoveLogReplaced. Either the new
// game log is in place (and on disk, unless the result says otherwise) or it throws TFileError
// and the previous game log is as it was.
TSaved ExportGameLog(std::string_view outcomeCaption, std::string_view peakCaption,
                     const TFileIdentity& recordedLog);

// The move log holds another game than the one to export.
class TMoveLogReplaced : public TFileError {
public:
    TMoveLogReplaced();
};

inline constexpr std::string_view kMoveLogReplaced =
    "Ход этой игры в файле заменён игрой другой копии";
