#include "move_log.h"

#include <algorithm>
#include <string>

#include "file_error.h"

namespace {

// Records gathered before each write: 256 KiB takes a few hundred system calls for a whole
// log of 40 MB and still sits in the processor's second-level cache.
constexpr std::size_t kBufferBytes = 256 * 1024;

}  // namespace

// The old log is written over in place and cut to length at the end: emptying a large file
// first, only to take its space again, costs more than the whole game.
TMoveLog::TMoveLog()
    : file_(TFileHandle::OpenOrCreate(MoveLogFileName, std::string(MoveLogFileName))),
      buffer_(kBufferBytes) {}

TMoveLog::~TMoveLog() {
    if (closed_) return;
    try {
        file_.Truncate(written_);
    } catch (const TFileError&) {
        // The failure that ended the game is the one the player is shown.
    }
}

void TMoveLog::Take(std::span<const std::int32_t> coinCounts) {
    while (!coinCounts.empty()) {
        if (used_ == buffer_.size()) WriteBuffer();
        // A run without a check per record, which the compiler turns into plain copies.
        const auto run = std::min(coinCounts.size(), (buffer_.size() - used_) / kRecordSize);
        for (std::size_t i = 0; i < run; ++i) {
            EncodeRecord(coinCounts[i], &buffer_[used_ + i * kRecordSize]);
        }
        used_ += run * kRecordSize;
        coinCounts = coinCounts.subspan(run);
    }
}

void TMoveLog::Close() {
    WriteBuffer();
    file_.Truncate(written_);
    closed_ = true;
    file_.Close();
}

void TMoveLog::WriteBuffer() {
    file_.Write({buffer_.data(), used_});
    written_ += used_;
    used_ = 0;
}
