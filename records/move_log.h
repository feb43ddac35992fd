#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "file_handle.h"
#include "move_sink.h"

// The course of the last recorded game: the coin count after each logged move, one record
// each, in this file of the current folder.
inline constexpr std::string_view MoveLogFileName = "Success";

// The move log while a game is recorded: creating it opens the file, the game writes the counts
// into its buffer, and Close() leaves the file holding exactly those. However the game ends, the
// file holds this game's records only: a log given up after a failure is cut to the records that
// reached it, so no record of an older game follows them.
class TMoveLog : public TMoveSink {
public:
    TMoveLog();
    ~TMoveLog() override;

    std::span<std::int32_t> Room() override;
    void Take(std::size_t count) override;
    void Close();

private:
    void WriteBuffer();

    TFileHandle file_;
    std::unique_ptr<std::int32_t[]> counts_;
    std::size_t used_ = 0;
    std::uint64_t written_ = 0;  // bytes in the file that belong to this game
    bool closed_ = false;
};
