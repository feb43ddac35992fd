#include "move_log.h"

#include <bit>
#include <string>

#include "file_error.h"
#include "record_format.h"

namespace {

// Counts gathered before each write: 256 KiB takes 153 system calls for a whole log of 40 MB
// and still fits in the processor's second-level cache.
constexpr std::size_t kBufferCounts = 64 * 1024;

}  // namespace

// The old log is written over in place and cut to length at the end: emptying a large file
// first, only to take its space again, costs more than the whole game.
TMoveLog::TMoveLog()
    : file_(TFileHandle::OpenOrCreate(MoveLogFileName, std::string(MoveLogFileName))),
      counts_(std::make_unique_for_overwrite<std::int32_t[]>(kBufferCounts)) {}

TMoveLog::~TMoveLog() {
    if (closed_) return;
    try {
        file_.Truncate(written_);
    } catch (const TFileError&) {
        // The failure that ended the game is the one the player is shown.
    }
}

std::span<std::int32_t> TMoveLog::Room() {
    if (kBufferCounts - used_ < kLeastRoom) WriteBuffer();
    return {counts_.get() + used_, kBufferCounts - used_};
}

void TMoveLog::Take(std::size_t count) { used_ += count; }

void TMoveLog::Close() {
    WriteBuffer();
    file_.Truncate(written_);
    closed_ = true;
    file_.Close();
}

void TMoveLog::WriteBuffer() {
    // The records are the counts' bytes as a little-endian processor holds them.
    if constexpr (std::endian::native != std::endian::little) {
        for (std::size_t i = 0; i < used_; ++i) {
            EncodeRecord(counts_[i], reinterpret_cast<char*>(&counts_[i]));
        }
    }
    const std::size_t bytes = used_ * kRecordSize;
    file_.Write({reinterpret_cast<const char*>(counts_.get()), bytes});
    written_ += bytes;
    used_ = 0;
}
