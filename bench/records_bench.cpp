// How fast a recorded game writes its move log and an export writes the game log, against a
// straightforward port of the export.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game_log.h"
#include "move_log.h"
#include "move_log_as_it_is.h"
#include "random_source.h"
#include "record_format.h"
#include "record_lines.h"
#include "temporary_folder.h"
#include "walk_variants.h"

namespace fs = std::filesystem;

namespace {

// With this seed a stake of 100 on 1 lasts all two billion moves (found by trying seeds).
constexpr std::uint64_t kSurvivingSeed = 194;

// A "Success" of ten million records, as a recorded game of that length leaves it.
void WriteFullMoveLog() {
    TRandomSource bits(kSurvivingSeed);
    TMoveLog log;
    PlayWalkWith(BestInstructionSet(), bits, 100, 1, TWalkLimits{MaxLoggedMoves, MaxLoggedMoves},
                 &log);
    log.Close();
}

const std::string kOutcome = "Удивительно! Вы не проиграли свои 100 монет до конца игры!";
const std::string kPeak = "У вас было максимальное количество монет:  1000   ,";

void BM_RecordedGame(benchmark::State& state) {
    const TTemporaryFolder folder;  // as the game runs in its folder
    for (auto _ : state) {
        state.PauseTiming();
        TRandomSource bits(kSurvivingSeed);
        state.ResumeTiming();
        // The game goes on past the recorded moves, which is where the time goes.
        TMoveLog log;
        TGameResult game = PlayWalkWith(BestInstructionSet(), bits, 100, 1,
                                        TWalkLimits{MaxLoggedMoves + 1'000'000}, &log);
        log.Close();
        benchmark::DoNotOptimize(game);
    }
    if (fs::file_size(MoveLogFileName) != 4 * MaxLoggedMoves) state.SkipWithError("short log");
}
BENCHMARK(BM_RecordedGame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

void BM_Export(benchmark::State& state) {
    const TTemporaryFolder folder;  // as the game runs in its folder
    WriteFullMoveLog();
    for (auto _ : state) ExportGameLog(kOutcome, kPeak, MoveLogAsItIs());
    state.counters["MB"] = static_cast<double>(fs::file_size(GameLogFileName)) / 1e6;
}
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// The export's lines alone, made in memory a mebibyte at a time from a full move log in memory.
void BM_RecordLines(benchmark::State& state) {
    const TTemporaryFolder folder;  // as the game runs in its folder
    WriteFullMoveLog();
    std::ifstream moveLog(std::string(MoveLogFileName), std::ios::binary);
    const std::string records(std::istreambuf_iterator<char>(moveLog), {});
    constexpr std::size_t kRecords = MaxLoggedMoves;
    constexpr std::size_t kRecordsAPiece = (1 << 20) / TRecordLines::kRoom;
    std::vector<char> text(kRecordsAPiece * TRecordLines::kRoom);
    std::size_t bytes = 0;
    for (auto _ : state) {
        TRecordLines lines;
        bytes = 0;
        for (std::size_t first = 0; first < kRecords; first += kRecordsAPiece) {
            const std::size_t count = std::min(kRecordsAPiece, kRecords - first);
            const char* end = lines.Write(records.data() + first * kRecordSize, count, text.data());
            bytes += static_cast<std::size_t>(end - text.data());
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_RecordLines)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// The export as a straightforward port writes it: a stream, one line and one record at a time.
void NaiveExport() {
    std::ifstream moveLog(std::string(MoveLogFileName), std::ios::binary);
    std::ofstream gameLog(std::string(GameLogFileName), std::ios::binary);
    gameLog << kOutcome << "\r\n" << kPeak << "\r\n";
    char record[kRecordSize];
    for (long number = 1; moveLog.read(record, kRecordSize); ++number) {
        gameLog << "K=" << number << "  Z=" << DecodeRecord(record) << "\r\n";
    }
    gameLog << kOutcome << "\r\n" << kPeak << "\r\n";
}

void BM_NaiveExport(benchmark::State& state) {
    const TTemporaryFolder folder;  // as the game runs in its folder
    WriteFullMoveLog();
    for (auto _ : state) NaiveExport();
    state.counters["MB"] = static_cast<double>(fs::file_size(GameLogFileName)) / 1e6;
}
BENCHMARK(BM_NaiveExport)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();
