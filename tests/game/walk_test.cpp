#include "walk.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <stdexcept>
#include <vector>

#include "instruction_set.h"
#include "play_game.h"
#include "print_game_result.h"
#include "random_source.h"
#include "reference_walk.h"
#include "scripted_bits.h"
#include "walk_variants.h"
#include "xoshiro_lanes.h"

namespace {

// Lends a small block, and keeps what the walk writes into it.
class TBlockSink : public TMoveSink {
public:
    std::span<std::int32_t> Room() override { return block_; }
    void Take(std::size_t count) override { Keep({block_.data(), count}); }

private:
    // The span points into block_, which Room() lends again for the next counts, so an override
    // copies whatever it needs later.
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
        // The count is still 0 until a block with something in it arrives, so an empty block
        // cannot fix the first value.
        if (count == 0 && !counts.empty()) first = counts.front();
        count += static_cast<std::int64_t>(counts.size());
    }
};

// Every build of the walk plays the games of the rule as written, move by move.
TEST(Walk, MatchesTheReferenceWalkOnRandomCases) {
    for (const TInstructionSet set : RunnableInstructionSets()) {
        SCOPED_TRACE(NameOf(set));
        // Seeded anew for each build, so all of them play the same cases. The loop gives up after
        // five mismatches to keep a broken build's output short.
        std::mt19937_64 cases(20261222);
        std::uniform_int_distribution<std::int32_t> stakes(0, 100);
        const std::array<std::int32_t, 4> limitScales = {300, 5'000, 100'000, 1'000'000};
        int mismatches = 0;
        for (int i = 0; i < 3000 && mismatches < 5; ++i) {
            const std::uint64_t seed = cases();
            const std::int32_t stake = stakes(cases);
            const std::int32_t guess = static_cast<std::int32_t>(cases() & 1);
            const std::int32_t scale = limitScales[cases() % limitScales.size()];
            // The two limits are drawn independently, so logging may stop before the game does or
            // be cut off by its end. Braces evaluate from left to right, which fixes the order of
            // the draws.
            const TWalkLimits limits{std::uniform_int_distribution<std::int32_t>(0, scale)(cases),
                                     std::uniform_int_distribution<std::int32_t>(0, scale)(cases)};
            const bool logging = cases() % 2 == 0;
            SCOPED_TRACE(testing::Message() << "seed " << seed << " stake " << stake << " guess "
                                            << guess << " limits " << limits.moves << "/"
                                            << limits.loggedMoves << " logging " << logging);

            // Two sources with one seed: each walk uses up its own copy of the same bits.
            TRandomSource fastBits(seed), slowBits(seed);
            TCollectingSink fastLog;
            std::vector<std::int32_t> slowLog;
            const TGameResult fast =
                PlayWalkWith(set, fastBits, stake, guess, limits, logging ? &fastLog : nullptr);
            TDigitsOf slowDigits(slowBits);
            const TGameResult slow =
                PlayMoveByMove(slowDigits, stake, guess, limits, [&](std::int32_t count) {
                    // Without logging both logs stay empty, and the comparison below still holds.
                    if (logging) slowLog.push_back(count);
                });
            EXPECT_EQ(fast, slow);
            EXPECT_EQ(fastLog.values, slowLog);
            // Both took the same words, so the next game starts where it should.
            EXPECT_EQ(fastBits.NextWord(), slowBits.NextWord());
            mismatches += fast != slow || fastLog.values != slowLog;
        }
        EXPECT_EQ(mismatches, 0);
    }
}

// Whole games far from the stake, with coins in the tens of thousands, on either guess: the
// results of the rule move by move (PlayMoveByMove from the same seeds, 2.7 s for both),
// which every build must give.
TEST(Walk, EveryBuildPlaysTwoFullGamesAsTheRuleDoes) {
    struct TFullGame {
        std::uint64_t seed;
        TGameResult expected;
    };
    const TFullGame kGames[] = {
        {194, {100, 1, MaxMoves, 100258, 103803, 1966488477}},
        {617, {100, 0, MaxMoves, 48164, 82799, 1097716803}},
    };
    for (const TInstructionSet set : RunnableInstructionSets()) {
        SCOPED_TRACE(NameOf(set));
        for (const TFullGame& game : kGames) {
            TRandomSource bits(game.seed);
            EXPECT_EQ(PlayWalkWith(set, bits, 100, game.expected.Guess, TWalkLimits{}, nullptr),
                      game.expected);
        }
    }
}

// A source whose first two blocks are `first` and `second`. A lane's word is rotl(s0 + s3, 23) +
// s0, and a step makes s0 ^ s1 ^ s3 the next s0 and rotl(s1 ^ s3, 45) the next s3: from any next
// s0, the second word gives s1 ^ s3, and the first then s0 and s3. Any s2 will do.
TRandomSource StartingWith(const xoshiro_lanes::TBlock& first,
                           const xoshiro_lanes::TBlock& second) {
    xoshiro_lanes::TStates lanes{};
    for (std::size_t k = 0; k < xoshiro_lanes::kLanes; ++k) {
        const std::uint64_t nextS0 = 0x9e37'79b9'7f4a'7c15 * (k + 1);
        const std::uint64_t s1XorS3 = std::rotr(std::rotr(second[k] - nextS0, 23) - nextS0, 45);
        const std::uint64_t s0 = nextS0 ^ s1XorS3;
        const std::uint64_t s3 = std::rotr(first[k] - s0, 23) - s0;
        lanes[0][k] = s0;
        lanes[1][k] = s1XorS3 ^ s3;
        lanes[2][k] = k + 1;
        lanes[3][k] = s3;
    }
    return TRandomSource(lanes);
}

// Where the walk takes blocks whole, bounds decide which are played in detail: those whose wins
// could pass the peak (judged by the block, then by each word, then by each byte), whose losses
// could ruin the player, or that would end past the move limit. An off-by-one there shows only
// where a block's or a word's wins or losses all come first, which random games almost never
// give; these first two blocks do, at each bound and one past it, in every build and on either
// guess. Stakes above the game's 100 put those bounds within two blocks of the start.
TEST(Walk, EveryBuildAtTheBoundsOfTheBlocksItTakesWhole) {
    using xoshiro_lanes::TBlock;
    // Blocks of moves, a 1 won; words left out are all lost.
    constexpr TBlock kAllLostBlock = {};
    constexpr TBlock kUpAndBack = {kAllWon, kAllWon, kAllWon, kAllWon};  // 256 up, 256 down
    constexpr TBlock kUpAndOneMore = {kAllWon, kAllWon, kAllWon, kAllWon, 0b1};
    constexpr TBlock kDownAndBack = {kAllLost, kAllWon};
    constexpr TBlock kDownBackAndOneMore = {kAllLost, kAllWon, 0b1};
    constexpr TBlock kDownAndBackInAWord = {0xFF00};
    constexpr TBlock kDownBackAndOneMoreInAWord = {0x1'FF00};
    constexpr TBlock kLossesFirst = {0, 0, 0, 0, 0, 0, 0, kAllWon};  // 448 lost, 64 won
    struct TBoundCase {
        const char* name;
        std::int32_t stake;
        std::int32_t moveLimit;
        TBlock first, second;
        std::int32_t moves, coins, maxCoins, maxMove;  // what the rule gives
    };
    const TBoundCase kCases[] = {
        {"the peak: a block's wins, all first, reach it", 1000, 1024, kUpAndBack, kUpAndBack, 1024,
         1000, 1256, 256},
        {"the peak: a block's wins pass it by one", 1000, 1024, kUpAndBack, kUpAndOneMore, 1024,
         1002, 1257, 769},
        {"the peak: a word's wins reach it", 1000, 512, kDownAndBack, kAllLostBlock, 512, 616, 1000,
         0},
        {"the peak: a word's wins pass it by one", 1000, 512, kDownBackAndOneMore, kAllLostBlock,
         512, 618, 1001, 129},
        {"the peak: a byte's wins reach it", 1000, 512, kDownAndBackInAWord, kAllLostBlock, 512,
         504, 1000, 0},
        {"the peak: a byte's wins pass it by one", 1000, 512, kDownBackAndOneMoreInAWord,
         kAllLostBlock, 512, 506, 1001, 17},
        {"ruin: a block's losses, all first, leave one coin", 449, 1024, kUpAndBack, kLossesFirst,
         1024, 65, 705, 256},
        {"ruin: a block's losses, all first, leave none", 448, 1024, kUpAndBack, kLossesFirst, 960,
         0, 704, 256},
        {"the move limit: two whole blocks end at it", 1000, 1024, kAllLostBlock, kUpAndBack, 1024,
         488, 1000, 0},
        {"the move limit: one move before the second block ends", 1000, 1023, kAllLostBlock,
         kUpAndBack, 1023, 489, 1000, 0},
    };
    for (const TBoundCase& c : kCases) {
        for (const std::int32_t guess : {1, 0}) {
            SCOPED_TRACE(testing::Message() << c.name << ", guess " << guess);
            const auto digitsOf = [&](TBlock moves) {
                if (guess == 0) {
                    for (std::uint64_t& word : moves) word = ~word;
                }
                return moves;
            };
            const auto source = [&] { return StartingWith(digitsOf(c.first), digitsOf(c.second)); };
            const TWalkLimits limits{c.moveLimit, 0};
            TRandomSource referenceBits = source();
            TDigitsOf referenceDigits(referenceBits);
            const TGameResult reference =
                PlayMoveByMove(referenceDigits, c.stake, guess, limits, [](std::int32_t) {});
            EXPECT_EQ(reference,
                      (TGameResult{c.stake, guess, c.moves, c.coins, c.maxCoins, c.maxMove}));
            for (const TInstructionSet set : RunnableInstructionSets()) {
                TRandomSource bits = source();
                EXPECT_EQ(PlayWalkWith(set, bits, c.stake, guess, limits, nullptr), reference)
                    << NameOf(set);
            }
        }
    }
}

// Playing a case uses up its bits, so the table and the loop over it are not const.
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
    // With a stake of 10 the coins go to 138 at move 128, then to 74, and the level words end
    // where they began. The last word but one takes 10, leaving 64, and the 64 losses of word
    // 31,249,999 reach 0 exactly at move 2,000,000,000.
    constexpr std::int64_t kLast = MaxMoves / 64 - 1;
    if (n < 2) return kAllWon;
    if (n == 2 || n == kLast) return kAllLost;
    // Bits are played from the lowest up, so the shift drops ten moves from the front and fills
    // the end with zeros, which are losses for guess 1.
    if (n == kLast - 1) return kLostWon >> 10;  // 27 level pairs, then 10 lost
    return kLostWon;
}

TEST(Walk, ScriptedGames) {
    // In the case of the new peak, 100 coins rise to 164, then 62 losses and 2 wins leave 104. The
    // third word ends at 168 on move 192, and 168 losses more make 360 moves.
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
    // The first word lifts 100 coins to 164 and the rest swing between 163 and 164, so only the
    // move limit can end this game.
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
            // PlayGame takes no bits from the test, so the checks below must hold however the game
            // goes: after one move, 10 coins are 9 or 11.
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
    // A stake of 100 cannot be lost in under 100 moves, so there are counts to hand over and the
    // throw is reached.
    EXPECT_THROW(PlayGame(100, 1, &sink), std::runtime_error);
}

}  // namespace
