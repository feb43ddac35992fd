// How fast a game is played by each build of the walk the processor runs, against the floor of
// making its bits and against the rule played move by move as a straightforward port plays it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "instruction_set.h"
#include "random_source.h"
#include "reference_walk.h"
#include "walk_variants.h"

namespace {

// With this seed a stake of 100 on 1 lasts all two billion moves (found by trying seeds).
constexpr std::uint64_t kSurvivingSeed = 194;

// Keeps every count in memory, where the walk writes it.
class TMemorySink : public TMoveSink {
public:
    TMemorySink() : counts(MaxLoggedMoves + kLeastRoom) {}
    std::span<std::int32_t> Room() override { return std::span(counts).subspan(used); }
    void Take(std::size_t count) override { used += count; }

    std::vector<std::int32_t> counts;
    std::size_t used = 0;
};

// Times the measured part of each iteration once more, to report it per move.
class TMoveClock {
public:
    template <class Play>
    auto Time(Play play) {
        const auto start = std::chrono::steady_clock::now();
        const auto result = play();
        elapsed_ += std::chrono::steady_clock::now() - start;
        ++runs_;
        return result;
    }

    void Report(benchmark::State& state, double movesPerRun) const {
        const double ns = std::chrono::duration<double, std::nano>(elapsed_).count();
        state.counters["ns_per_move"] = ns / (static_cast<double>(runs_) * movesPerRun);
    }

private:
    std::chrono::steady_clock::duration elapsed_{};
    std::int64_t runs_ = 0;
};

void BM_FullGame(benchmark::State& state, TInstructionSet set) {
    TMoveClock clock;
    for (auto _ : state) {
        state.PauseTiming();
        TRandomSource bits(kSurvivingSeed);
        state.ResumeTiming();
        TGameResult game =
            clock.Time([&] { return PlayWalkWith(set, bits, 100, 1, TWalkLimits{}, nullptr); });
        if (game.Moves != MaxMoves) state.SkipWithError("the game did not last to the end");
        benchmark::DoNotOptimize(game);
    }
    clock.Report(state, MaxMoves);
}

// The floor under the walk: the same source making a full game's 2,000,000,000 bits, a block of
// eight words at a time as the walk takes them, reduced to a count of ones.
void BM_GenerateBits(benchmark::State& state, TInstructionSet set) {
    constexpr std::int32_t kBlocks = MaxMoves / 64 / 8;
    TMoveClock clock;
    for (auto _ : state) {
        state.PauseTiming();
        TRandomSource bits(kSurvivingSeed);
        state.ResumeTiming();
        std::int64_t ones = clock.Time([&] { return CountOnesWith(set, bits, kBlocks); });
        benchmark::DoNotOptimize(ones);
    }
    clock.Report(state, MaxMoves);
}

void BM_RecordedPhase(benchmark::State& state, TInstructionSet set) {
    TMemorySink sink;
    TMoveClock clock;
    for (auto _ : state) {
        state.PauseTiming();
        TRandomSource bits(kSurvivingSeed);
        sink.used = 0;
        state.ResumeTiming();
        TGameResult game = clock.Time([&] {
            return PlayWalkWith(set, bits, 100, 1, TWalkLimits{MaxLoggedMoves, MaxLoggedMoves},
                                &sink);
        });
        if (sink.used != MaxLoggedMoves) state.SkipWithError("the game ended early");
        benchmark::DoNotOptimize(game);
    }
    clock.Report(state, MaxLoggedMoves);
}

// A straightforward port's game: the rule move by move, one std::uniform_int_distribution draw
// from std::mt19937 a move. The stake is one no walk of kMoves moves can lose, so that every
// move is made.
void BM_NaiveMoves(benchmark::State& state) {
    constexpr std::int32_t kMoves = 100'000'000;
    std::mt19937 generator(1);
    std::uniform_int_distribution<std::int32_t> digit(0, 1);
    TMoveClock clock;
    for (auto _ : state) {
        TGameResult game = clock.Time([&] {
            return PlayMoveByMove([&] { return digit(generator); }, 1'000'000'000, 1,
                                  TWalkLimits{kMoves, 0}, [](std::int32_t) {});
        });
        benchmark::DoNotOptimize(game);
    }
    clock.Report(state, kMoves);
}

// Each build's benchmarks are named by it: BM_FullGame/portable, /popcnt, /avx2.
template <class Run>
void RegisterForEachBuild(const std::string& name, Run run) {
    for (const TInstructionSet set : RunnableInstructionSets()) {
        benchmark::RegisterBenchmark((name + "/" + NameOf(set)).c_str(), run, set)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly();
    }
}

}  // namespace

int main(int argc, char** argv) {
    RegisterForEachBuild("BM_FullGame", BM_FullGame);
    RegisterForEachBuild("BM_GenerateBits", BM_GenerateBits);
    RegisterForEachBuild("BM_RecordedPhase", BM_RecordedPhase);
    benchmark::RegisterBenchmark("BM_NaiveMoves", BM_NaiveMoves)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(3)
        ->ReportAggregatesOnly();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
