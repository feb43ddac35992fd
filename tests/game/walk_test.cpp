#include "walk.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <vector>

#include "play_game.h"
#include "print_game_result.h"
#include "random_source.h"
#include "scripted_bits.h"
#include "walk_variants.h"

namespace {

constexpr std::uint64_t kAllWon = ~std::uint64_t{0};  // with guess 1
constexpr std::uint64_t kAllLost = 0;
constexpr std::uint64_t kLostWon = 0xAAAA'AAAA'AAAA'AAAA;  // -1, +1, ... : no net change

// Lends a small block, and keeps what the walk writes into it.
class TBlockSink : public TMoveSink {
public:
    std::span<std::int32_t> Room() override { return block_; }
    void Take(std::size_t count) override { Keep({block_.data(), count}); }

private:
    virtual void Keep(std::span<const std::int32_t> counts) = 0;
    std::array<std::int32_t, 100> block_;
};

class TCollectingSink : public TBlockSink {
public:
    std::vector<std::int32_t> values;

private:
    void Keep(std::span<const std::int32_t> counts) override {
        values.insert(values.end(), counts.begin(), counts.end());
    }
};

// Keeps only what a test of ten million counts needs.
class TCountingSink : public TBlockSink {
public:
    std::int64_t count = 0;
    std::int32_t first = 0;

private:
    void Keep(std::span<const std::int32_t> counts) override {
        if (count == 0 && !counts.empty()) first = counts.front();
        count += static_cast<std::int64_t>(counts.size());
    }
};

// The game as the rules state it: one move after another.
template <class Bits>
TGameResult PlayMoveByMove(Bits& bits, std::int32_t stake, std::int32_t guess, TWalkLimits limits,
                           std::vector<std::int32_t>* log) {
    TGameResult r{stake, guess, 0, stake, stake, 0};
    std::uint64_t word = 0;
    int bitsLeft = 0;
    while (r.Coins > 0 && r.Moves < limits.moves) {
        ++r.Moves;
        if (bitsLeft == 0) {
            word = bits.NextWord();
            bitsLeft = 64;
        }
        const int digit = static_cast<int>(word & 1);
        word >>= 1;
        --bitsLeft;
        r.Coins += digit == guess ? 1 : -1;
        if (r.Coins > r.MaxCoins) {
            r.MaxCoins = r.Coins;
            r.MaxMove = r.Moves;
        }
        if (log && r.Moves <= limits.loggedMoves) log->push_back(r.Coins);
    }
    return r;
}

// The instruction sets this processor runs: the game's walk is built for each.
std::vector<TInstructionSet> RunnableSets() {
    std::vector<TInstructionSet> sets;
    for (const TInstructionSet set : {TInstructionSet::kPortable, TInstructionSet::kAvx2}) {
        if (ProcessorRuns(set)) sets.push_back(set);
    }
    return sets;
}

TEST(Walk, MatchesTheMoveByMoveGameOnRandomCases) {
    for (const TInstructionSet set : RunnableSets()) {
        SCOPED_TRACE(testing::Message() << "instruction set " << static_cast<int>(set));
        std::mt19937_64 cases(20261222);
        std::uniform_int_distribution<std::int32_t> stakes(0, 100);
        const std::array<std::int32_t, 4> limitScales = {300, 5'000, 100'000, 1'000'000};
        int mismatches = 0;
        for (int i = 0; i < 3000 && mismatches < 5; ++i) {
            const std::uint64_t seed = cases();
            const std::int32_t stake = stakes(cases);
            const std::int32_t guess = static_cast<std::int32_t>(cases() & 1);
            const std::int32_t scale = limitScales[cases() % limitScales.size()];
            const TWalkLimits limits{std::uniform_int_distribution<std::int32_t>(0, scale)(cases),
                                     std::uniform_int_distribution<std::int32_t>(0, scale)(cases)};
            const bool logging = cases() % 2 == 0;
            SCOPED_TRACE(testing::Message() << "seed " << seed << " stake " << stake << " guess "
                                            << guess << " limits " << limits.moves << "/"
                                            << limits.loggedMoves << " logging " << logging);

            TRandomSource fastBits(seed), slowBits(seed);
            TCollectingSink fastLog;
            std::vector<std::int32_t> slowLog;
            const TGameResult fast =
                PlayWalkWith(set, fastBits, stake, guess, limits, logging ? &fastLog : nullptr);
            const TGameResult slow =
                PlayMoveByMove(slowBits, stake, guess, limits, logging ? &slowLog : nullptr);
            EXPECT_EQ(fast, slow);
            EXPECT_EQ(fastLog.values, slowLog);
            // Both took the same words, so the next game starts where it should.
            EXPECT_EQ(fastBits.NextWord(), slowBits.NextWord());
            mismatches += fast != slow || fastLog.values != slowLog;
        }
        EXPECT_EQ(mismatches, 0);
    }
}

// Every build of the generator gives the words its authors' one-lane code gives, from the same
// state, and leaves the same state.
TEST(RandomSource, EveryBuildOfTheLanesMakesTheSameWords) {
    const xoshiro_lanes::TStates start = [] {
        xoshiro_lanes::TStates states{};
        std::mt19937_64 seeds(7);
        for (auto& word : states) {
            for (auto& lane : word) lane = seeds();
        }
        return states;
    }();
    xoshiro_lanes::TStates expectedState = start;
    std::vector<std::uint64_t> expected(8 * 1000);
    xoshiro_lanes::FillLaneByLane(expectedState, expected);
    for (const TInstructionSet set : RunnableSets()) {
        SCOPED_TRACE(testing::Message() << "instruction set " << static_cast<int>(set));
        xoshiro_lanes::TStates state = start;
        std::vector<std::uint64_t> words(expected.size());
        xoshiro_lanes::Fill(set, state, words);
        EXPECT_EQ(words, expected);
        EXPECT_EQ(state, expectedState);
    }
}

// The blocks a walk skips are the words NextWord() would have given, in order.
TEST(RandomSource, BlocksAreTheWordsInOrder) {
    TRandomSource byWords(99), byBlocks(99);
    std::vector<std::uint64_t> words(8 * 50);
    for (std::uint64_t& word : words) word = byWords.NextWord();
    std::vector<std::uint64_t> taken;
    byBlocks.TakeBlocksWhile([&](const TRandomSource::TBlock& block) {
        if (taken.size() == words.size() - 8) return false;
        taken.insert(taken.end(), block.begin(), block.end());
        return true;
    });
    for (int i = 0; i < 8; ++i) taken.push_back(byBlocks.NextWord());  // the refused block
    EXPECT_EQ(taken, words);
    EXPECT_EQ(byBlocks.NextWord(), byWords.NextWord());
}

struct TScriptedCase {
    const char* name;
    std::int32_t stake;
    std::int32_t guess;
    TScriptedBits bits;
    TGameResult expected;
};

// Up 128 to the peak, down 64, level for (nearly) two billion moves, then down 74 so that the
// last coin goes on the very last move.
std::uint64_t RuinOnTheLastMove(std::int64_t n) {
    constexpr std::int64_t kLast = MaxMoves / 64 - 1;
    if (n < 2) return kAllWon;
    if (n == 2 || n == kLast) return kAllLost;
    if (n == kLast - 1) return kLostWon >> 10;  // 27 level pairs, then 10 lost
    return kLostWon;
}

TEST(Walk, ScriptedGames) {
    std::vector<TScriptedCase> cases = {
        {"no stake, no move", 0, 1, {{}, kAllWon}, {0, 1, 0, 0, 0, 0}},
        {"first move lost, never above the stake", 10, 1, {{}, kAllLost}, {10, 1, 10, 0, 10, 0}},
        {"guess 0 wins on 0 bits", 10, 0, {{}, kAllWon}, {10, 0, 10, 0, 10, 0}},
        // won, lost, won: the peak of 11 is held on moves 1 and 3, and move 1 counts.
        {"peak reached twice", 10, 1, {{0b101}, kAllLost}, {10, 1, 14, 0, 11, 1}},
        // Up to a peak of 164, down 60, then a word that passes the old peak on its 61st move.
        {"a new peak in a word that starts 60 below the old one",
         100,
         1,
         {{kAllWon, 0xC000'0000'0000'0000, kAllWon}, kAllLost},
         {100, 1, 360, 0, 168, 192}},
        {"ruin on the last move is survived",
         10,
         1,
         TScriptedBits(RuinOnTheLastMove),
         {10, 1, MaxMoves, 0, 138, 128}},
    };
    for (TScriptedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TGameResult game = PlayWalk(c.bits, c.stake, c.guess, TWalkLimits{}, nullptr);
        EXPECT_EQ(game, c.expected);
    }
}

TEST(Walk, LogsTheFirstTenMillionMovesOfALongerGame) {
    TScriptedBits bits({kAllWon}, kLostWon);
    TCountingSink sink;
    const TGameResult game = PlayWalk(bits, 100, 1, TWalkLimits{MaxLoggedMoves + 1000}, &sink);
    EXPECT_EQ(game.Moves, MaxLoggedMoves + 1000);
    EXPECT_EQ(sink.count, MaxLoggedMoves);
    EXPECT_EQ(sink.first, 101);
}

TEST(PlayGame, HandsTheSinkOneCountPerLoggedMove) {
    for (const bool logging : {true, false}) {
        for (int i = 0; i < 20; ++i) {
            TCountingSink sink;
            const TGameResult game = PlayGame(10, i % 2, logging ? &sink : nullptr);
            EXPECT_EQ(sink.count, logging ? std::min(game.Moves, MaxLoggedMoves) : 0);
            if (logging) {
                EXPECT_TRUE(sink.first == 9 || sink.first == 11) << sink.first;
            }
            if (IsLost(game)) {
                EXPECT_EQ(game.Coins, 0);
            }
        }
    }
}

TEST(PlayGame, AFailingSinkEndsTheGame) {
    class TFailingSink : public TBlockSink {
        void Keep(std::span<const std::int32_t>) override { throw std::runtime_error("disk full"); }
    } sink;
    EXPECT_THROW(PlayGame(100, 1, &sink), std::runtime_error);
}

// With stake 10, a fair walk is still going after 10,000 moves with probability
// P(-10 < S < 10] for the sum S of 10,000 fair +-1 steps (the reflection principle):
// 0.0796510... A biased, correlated or reused bit moves that share far beyond the bound.
TEST(RandomSource, GamesLastAsLongAsFairCoinsMake) {
    constexpr int kGames = 20'000;
    constexpr double kExpected = 0.0796510;
    TRandomSource bits(12345);
    int running = 0;
    for (int i = 0; i < kGames; ++i) {
        running += PlayWalk(bits, 10, i % 2, TWalkLimits{10'000}, nullptr).Moves == 10'000;
    }
    // Five standard deviations of the share over kGames games.
    const double tolerance = 5 * std::sqrt(kExpected * (1 - kExpected) / kGames);
    EXPECT_NEAR(static_cast<double>(running) / kGames, kExpected, tolerance);
}

}  // namespace
