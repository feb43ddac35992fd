// How fast a game is played, against a straightforward move-by-move port.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

#include "play_game.h"
#include "random_source.h"
#include "walk.h"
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

void BM_FullGame(benchmark::State& state) {
    TMoveClock clock;
    for (auto _ : state) {
        state.PauseTiming();
        RandomSource() = TRandomSource(kSurvivingSeed);
        state.ResumeTiming();
        const TGameResult game = clock.Time([&] { return PlayGame(100, 1, nullptr); });
        if (game.Moves != MaxMoves) state.SkipWithError("the game did not last to the end");
        benchmark::DoNotOptimize(game);
    }
    clock.Report(state, MaxMoves);
}
BENCHMARK(BM_FullGame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// The floor under the walk: the same source making a full game's 2,000,000,000 bits, a block of
// eight words at a time as the walk takes them, reduced to a count of ones.
void BM_GenerateBits(benchmark::State& state) {
    constexpr std::int64_t kBlocks = MaxMoves / 64 / 8;
    TMoveClock clock;
    for (auto _ : state) {
        state.PauseTiming();
        TRandomSource bits(kSurvivingSeed);
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            clock.Time([&] { return CountOnesWith(BestInstructionSet(), bits, kBlocks); }));
    }
    clock.Report(state, MaxMoves);
}
BENCHMARK(BM_GenerateBits)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// A straightforward port's game: one std::uniform_int_distribution draw from std::mt19937 per
// move. The stake is one no walk of `moves` moves can lose, so that every move is made.
std::int32_t NaiveGame(std::mt19937& generator, std::int32_t moves) {
    std::uniform_int_distribution<int> digit(0, 1);
    std::int32_t coins = 1'000'000'000, maxCoins = coins, maxMove = 0, move = 0;
    while (coins > 0 && move < moves) {
        ++move;
        coins += digit(generator) == 1 ? 1 : -1;
        if (coins > maxCoins) {
            maxCoins = coins;
            maxMove = move;
        }
    }
    return coins + maxCoins + maxMove;
}

void BM_NaiveMoves(benchmark::State& state) {
    constexpr std::int32_t kMoves = 100'000'000;
    std::mt19937 generator(1);
    TMoveClock clock;
    for (auto _ : state) {
        benchmark::DoNotOptimize(clock.Time([&] { return NaiveGame(generator, kMoves); }));
    }
    clock.Report(state, kMoves);
}
BENCHMARK(BM_NaiveMoves)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();

void BM_RecordedPhase(benchmark::State& state) {
    TMemorySink sink;
    TMoveClock clock;
    for (auto _ : state) {
        state.PauseTiming();
        TRandomSource bits(kSurvivingSeed);
        sink.used = 0;
        state.ResumeTiming();
        const TGameResult game = clock.Time([&] {
            return PlayWalkWith(BestInstructionSet(), bits, 100, 1,
                                TWalkLimits{MaxLoggedMoves, MaxLoggedMoves}, &sink);
        });
        if (sink.used != MaxLoggedMoves) state.SkipWithError("the game ended early");
        benchmark::DoNotOptimize(game);
    }
    clock.Report(state, MaxLoggedMoves);
}
BENCHMARK(BM_RecordedPhase)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();
