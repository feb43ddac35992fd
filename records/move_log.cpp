#include "move_log.h"

#include <algorithm>
#include <string>

TMoveLog::TMoveLog()
    : file_(std::string(MoveLogFileName), std::string(MoveLogFileName),
            TOutputFile::TMode::kOverwrite),
      buffer_(256 * 1024) {}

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
    file_.Close();
}

void TMoveLog::WriteBuffer() {
    file_.Write({buffer_.data(), used_});
    used_ = 0;
}
