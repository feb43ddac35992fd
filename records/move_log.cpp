#include "move_log.h"

#include <bit>
#include <string>

#include "record_format.h"
#include "system_files.h"

namespace {

// Counts gathered before each write: 256 KiB takes 153 system calls for a whole log of 40 MB
// and still fits in the processor's second-level cache.
constexpr std::size_t kBufferCounts = 64 * 1024;

const std::string kName(MoveLogFileName);

}  // namespace

TMoveLog::TMoveLog()
    : file_(kName, TFileReplacement::TKind::kReusingTheOldFile),
      counts_(std::make_unique_for_overwrite<std::int32_t[]>(kBufferCounts)) {}

std::span<std::int32_t> TMoveLog::Room() {
    if (kBufferCounts - used_ < kLeastRoom) WriteBuffer();
    return {counts_.get() + used_, kBufferCounts - used_};
}

void TMoveLog::Take(std::size_t count) { used_ += count; }

TSaved TMoveLog::Close() {
    WriteBuffer();
    TSaved saved = file_.Commit();
    saved.file = file_.IdentityInPlace();
    return saved;
}

void TMoveLog::WriteBuffer() {
    // The records are the counts' bytes as a little-endian processor holds them.
    if constexpr (std::endian::native != std::endian::little) {
        for (std::size_t i = 0; i < used_; ++i) {
            EncodeRecord(counts_[i], reinterpret_cast<char*>(&counts_[i]));
        }
    }
    file_.Write({reinterpret_cast<const char*>(counts_.get()), used_ * kRecordSize});
    used_ = 0;
}

bool MoveLogBeingRecorded(const std::filesystem::path& folder) {
    const os::TResult<os::TFound> log =
        os::FindFile(os::Utf8(folder / MoveLogFileName), os::TOpenFor::kReading);
    if (log.error) return false;
    if (log.value.file >= 0) {
        os::Close(log.value.file);
        return false;
    }
    return ReplacementUnderWay(log.value.place);
}
