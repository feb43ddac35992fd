#include "random_source.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <span>
#include <vector>

#include "instruction_set.h"
#include "walk.h"
#include "walk_variants.h"
#include "xoshiro_lanes.h"

// The known answers below were computed outside this program, by a separate implementation of
// xoshiro256++, its jump and splitmix64 as their authors define them; the first four words from
// {1, 2, 3, 4} are those the authors' code prints.

namespace {

// Lane k starts from {1 + k, 2 + k, 3 + k, 4 + k}, so that a lane that took another's state
// or words shows.
xoshiro_lanes::TStates DistinctLanes() {
    xoshiro_lanes::TStates states{};
    for (std::size_t i = 0; i < states.size(); ++i) {
        for (std::size_t k = 0; k < xoshiro_lanes::kLanes; ++k) states[i][k] = 1 + i + k;
    }
    return states;
}

TEST(RandomSource, EveryBuildOfTheLanesMakesXoshiroWords) {
    constexpr std::array<std::uint64_t, 4> kFirstFromOneTwoThreeFour = {
        41943041, 58720359, 3588806011781223, 3591011842654386};
    constexpr std::array<std::uint64_t, xoshiro_lanes::kLanes> kWord1000ByLane = {
        0x335d353fe5b554fc, 0x923cfdfdbedc91e1, 0x01aab6c319bfb8c5, 0xfee22788573d529e,
        0xe12151fb2c8188ef, 0xaf2073691eecb5ee, 0xc9bbd97cdcbaf0d3, 0x18023f0274025124};
    for (const TInstructionSet set : RunnableInstructionSets()) {
        SCOPED_TRACE(NameOf(set));
        xoshiro_lanes::TStates states = DistinctLanes();
        std::vector<std::uint64_t> words(xoshiro_lanes::kLanes * 1001);
        // In two calls, so that the state each call leaves is where the next one begins.
        xoshiro_lanes::Fill(set, states, std::span(words).first(xoshiro_lanes::kLanes * 4));
        xoshiro_lanes::Fill(set, states, std::span(words).subspan(xoshiro_lanes::kLanes * 4));
        for (std::size_t step = 0; step < kFirstFromOneTwoThreeFour.size(); ++step) {
            EXPECT_EQ(words[xoshiro_lanes::kLanes * step], kFirstFromOneTwoThreeFour[step]);
        }
        for (std::size_t k = 0; k < xoshiro_lanes::kLanes; ++k) {
            EXPECT_EQ(words[xoshiro_lanes::kLanes * 1000 + k], kWord1000ByLane[k]) << "lane " << k;
        }
    }
}

// From one seed: splitmix64's four words for lane 0, each next lane the last one jumped.
constexpr std::uint64_t kSeed = 20261222;

TEST(RandomSource, ASeedGivesTheWordsOfItsLanes) {
    constexpr std::array<std::uint64_t, 10> kFirstWords = {
        0x6e38e9bae69f8956, 0xcee48a12a9012416, 0x34131e7812b88b10, 0xfb445dce89cd4aa3,
        0x52f60bdb04f96f51, 0x789c943c214a1e2d, 0x3b050f6cdf9862da, 0xf733c24cccff2e65,
        0x7a1aca1ef9f7b1ab, 0xda4dd6d354e8d176};
    TRandomSource bits(kSeed);
    for (const std::uint64_t expected : kFirstWords) EXPECT_EQ(bits.NextWord(), expected);
}

// The walk's own loop over blocks, in every build, makes the same bits from the seed, and the
// block it refuses comes next from NextWord().
TEST(RandomSource, EveryBuildOfTheWalksLoopMakesTheSeedsBits) {
    constexpr std::int64_t kOnesInFirst1000Blocks = 256305;
    constexpr std::uint64_t kWord8000 = 0xd152d36f1e517527;
    for (const TInstructionSet set : RunnableInstructionSets()) {
        SCOPED_TRACE(NameOf(set));
        TRandomSource bits(kSeed);
        EXPECT_EQ(CountOnesWith(set, bits, 1000), kOnesInFirst1000Blocks);
        EXPECT_EQ(bits.NextWord(), kWord8000);
    }
}

// The blocks a walk skips are the words NextWord() would have given, in order.
TEST(RandomSource, BlocksAreTheWordsInOrder) {
    TRandomSource byWords(99), byBlocks(99);
    std::vector<std::uint64_t> words(8 * 50);
    for (std::uint64_t& word : words) word = byWords.NextWord();
    std::vector<std::uint64_t> taken;
    const auto oneBlock = [](xoshiro_lanes::TLaneRegisters& lanes, TRandomSource::TBlock& block) {
        lanes.Step(block);
        return true;
    };
    byBlocks.TakeBlocksWhile<xoshiro_lanes::TLaneRegisters>(
        oneBlock, [&](const TRandomSource::TBlock& block) {
            if (taken.size() == words.size() - 8) return false;
            taken.insert(taken.end(), block.begin(), block.end());
            return true;
        });
    for (int i = 0; i < 8; ++i) taken.push_back(byBlocks.NextWord());  // the refused block
    EXPECT_EQ(taken, words);
    EXPECT_EQ(byBlocks.NextWord(), byWords.NextWord());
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
