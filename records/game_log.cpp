#include "game_log.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "file_handle.h"
#include "file_replacement.h"
#include "move_log.h"
#include "record_format.h"
#include "record_lines.h"
#include "windows1251.h"

namespace {

const std::string kName(GameLogFileName);
constexpr std::string_view kLineEnd = "\r\n";

// The game log's text, gathered in large blocks before each write.
class TLogWriter {
public:
    explicit TLogWriter(TFileReplacement& file)
        : file_(file), text_(std::make_unique_for_overwrite<char[]>(kTextBytes)) {}

    void Line(std::string_view text) {
        Flush();
        file_.Write(text);
        file_.Write(kLineEnd);
    }

    // "K=" number "  Z=" count, CR LF for each of the `count` records at `records`.
    void RecordLines(const char* records, std::size_t count) {
        while (count > 0) {
            if (kTextBytes - used_ < TRecordLines::kRoom) Flush();
            const std::size_t fitting = std::min(count, (kTextBytes - used_) / TRecordLines::kRoom);
            char* out = lines_.Write(records, fitting, text_.get() + used_);
            used_ = static_cast<std::size_t>(out - text_.get());
            records += fitting * kRecordSize;
            count -= fitting;
        }
    }

    void Flush() {
        file_.Write({text_.get(), used_});
        used_ = 0;
    }

private:
    // 1 MiB a write: few calls for the 188 MB of a full log, small enough to stay in the
    // processor's second-level cache while it is filled.
    static constexpr std::size_t kTextBytes = 1 << 20;

    TFileReplacement& file_;
    std::unique_ptr<char[]> text_;
    std::size_t used_ = 0;
    TRecordLines lines_;
};

// Records read at a time: 1 MiB, a quarter of a million records a read.
constexpr std::size_t kRecordBlockBytes = kRecordSize << 18;

void WriteRecordLines(TFileHandle& moveLog, TLogWriter& writer) {
    const auto block = std::make_unique_for_overwrite<char[]>(kRecordBlockBytes);
    for (;;) {
        // A last record cut short does not count as a record.
        const std::size_t records = moveLog.Read({block.get(), kRecordBlockBytes}) / kRecordSize;
        writer.RecordLines(block.get(), records);
        if (records * kRecordSize < kRecordBlockBytes) return;
    }
}

// The bytes of the record lines, made once in memory and counted.
std::uint64_t RecordLinesSize(TFileHandle& moveLog) {
    const auto block = std::make_unique_for_overwrite<char[]>(kRecordBlockBytes);
    const auto text = std::make_unique_for_overwrite<char[]>(kRecordBlockBytes / kRecordSize *
                                                             TRecordLines::kRoom);
    TRecordLines lines;
    std::uint64_t size = 0;
    for (;;) {
        const std::size_t records = moveLog.Read({block.get(), kRecordBlockBytes}) / kRecordSize;
        size +=
            static_cast<std::uint64_t>(lines.Write(block.get(), records, text.get()) - text.get());
        if (records * kRecordSize < kRecordBlockBytes) break;
    }
    moveLog.Seek(0);
    return size;
}

}  // namespace

TMoveLogReplaced::TMoveLogReplaced() : TFileError(MoveLogFileName, kMoveLogReplaced) {}

TSaved ExportGameLog(std::string_view outcomeCaption, std::string_view peakCaption,
                     const TFileIdentity& recordedLog) {
    TFileHandle moveLog = OpenExisting(std::string(MoveLogFileName));
    if (moveLog.Status().identity != recordedLog) throw TMoveLogReplaced();
    const std::string outcome =
        ToWindows1251(WithASeparatorWindows1251Writes(outcomeCaption), kName);
    const std::string peak = ToWindows1251(WithASeparatorWindows1251Writes(peakCaption), kName);

    TFileReplacement gameLog(kName);
    if (gameLog.WritesInPlace()) {
        const std::uint64_t captions = 2 * (outcome.size() + peak.size() + 2 * kLineEnd.size());
        gameLog.ReserveInPlace(captions + RecordLinesSize(moveLog));
    }
    TLogWriter writer(gameLog);
    writer.Line(outcome);
    writer.Line(peak);
    WriteRecordLines(moveLog, writer);
    writer.Line(outcome);
    writer.Line(peak);
    moveLog.Close();
    return gameLog.Commit();
}
