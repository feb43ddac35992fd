#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "file_replacement.h"
#include "move_sink.h"
#include "saved.h"

// The course of the last recorded game: the coin count after each logged move, one record
// each, in this file of the current folder.
inline constexpr std::string_view MoveLogFileName = "Success";

// The move log while a game is recorded: creating it begins a new log, the game writes the
// counts into its buffer, and Close() puts the log in the file's place, holding exactly those.
// Until then the file's name holds nothing (or the older log, where that has other names): a game
// that fails or is killed, or a power cut, leaves no log, so no copy's log is ever mixed with
// another's or with an older game's. (Where the folder allows no renaming, the log is written in
// place, and a failure cuts it to the records that reached it.)
class TMoveLog : public TMoveSink {
public:
    TMoveLog();

    std::span<std::int32_t> Room() override;
    void Take(std::size_t count) override;
    // Puts the log in place. What is saved is the log as it was closed, by which an export
    // knows it is still this game's.
    TSaved Close();

private:
    void WriteBuffer();

    TFileReplacement file_;
    std::unique_ptr<std::int32_t[]> counts_;
    std::size_t used_ = 0;
};

// Whether a game is being recorded to the move log in `folder` (from the current folder, or a
// whole path), its log not yet in place: the log's name, through the links a save follows, holds
// nothing, and a save of it is under way there (ReplacementUnderWay), in a temporary file of the
// player's. Another user's files of the save's temporary names are not taken for one.
bool MoveLogBeingRecorded(const std::filesystem::path& folder);
