#include "game_log.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "file_handle.h"
#include "file_replacement.h"
#include "move_log.h"
#include "record_format.h"
#include "windows1251.h"

namespace {

const std::string kName(GameLogFileName);
constexpr std::string_view kLineEnd = "\r\n";

// The game log's text, gathered in large blocks before each write.
class TLogWriter {
public:
    explicit TLogWriter(TFileReplacement& file) : file_(file), text_(kTextBytes) {}

    void Line(std::string_view text) {
        Flush();
        file_.Write(text);
        file_.Write(kLineEnd);
    }

    // "K=" number "  Z=" count, CR LF.
    void RecordLine(std::int64_t number, std::int32_t count) {
        if (text_.size() - used_ < kLongestRecordLine) Flush();
        char* out = text_.data() + used_;
        out = Put(out, "K=");
        out = std::to_chars(out, out + 20, number).ptr;
        out = Put(out, "  Z=");
        out = std::to_chars(out, out + 11, count).ptr;
        out = Put(out, kLineEnd);
        used_ = static_cast<std::size_t>(out - text_.data());
    }

    void Flush() {
        file_.Write({text_.data(), used_});
        used_ = 0;
    }

private:
    // 1 MiB a write: few enough calls for the 188 MB of a full log, and small enough to stay in
    // the processor's caches while it is filled.
    static constexpr std::size_t kTextBytes = 1 << 20;
    static constexpr std::size_t kLongestRecordLine = 2 + 20 + 4 + 11 + 2;

    static char* Put(char* out, std::string_view text) {
        return std::copy(text.begin(), text.end(), out);
    }

    TFileReplacement& file_;
    std::vector<char> text_;
    std::size_t used_ = 0;
};

// Records read at a time: 1 MiB, a quarter of a million records a read.
constexpr std::size_t kRecordBlockBytes = kRecordSize << 18;

void WriteRecordLines(TFileHandle& moveLog, TLogWriter& writer) {
    std::vector<char> block(kRecordBlockBytes);
    std::int64_t number = 0;
    for (;;) {
        // A last record cut short does not count as a record.
        const std::size_t records = moveLog.Read(block) / kRecordSize;
        for (std::size_t i = 0; i < records; ++i) {
            writer.RecordLine(++number, DecodeRecord(&block[i * kRecordSize]));
        }
        if (records * kRecordSize < block.size()) return;
    }
}

}  // namespace

void ExportGameLog(std::string_view outcomeCaption, std::string_view peakCaption) {
    TFileHandle moveLog = TFileHandle::OpenExisting(MoveLogFileName, std::string(MoveLogFileName));
    const std::string outcome = ToWindows1251(outcomeCaption, kName);
    const std::string peak = ToWindows1251(peakCaption, kName);

    TFileReplacement gameLog(kName);
    TLogWriter writer(gameLog);
    writer.Line(outcome);
    writer.Line(peak);
    WriteRecordLines(moveLog, writer);
    writer.Line(outcome);
    writer.Line(peak);
    moveLog.Close();
    gameLog.Commit();
}
