#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "move_sink.h"
#include "output_file.h"
#include "record_format.h"

// The course of the last recorded game: the coin count after each logged move, one record
// each, in this file of the current folder.
inline constexpr std::string_view MoveLogFileName = "Success";

// The move log while a game is recorded: creating it opens the file, the game hands it the
// counts, and Close() leaves the file holding exactly those. A log given up after a failure is
// closed unchecked, and the file is then no log of any game.
class TMoveLog : public TMoveSink {
public:
    TMoveLog();

    void Take(std::span<const std::int32_t> coinCounts) override;
    void Close();

private:
    void WriteBuffer();

    TOutputFile file_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
};
