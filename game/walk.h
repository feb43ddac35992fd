#pragma once

// The fast form of the walk in reference_walk.h, which states the rule move by move: the same
// games, move for move and count for count, from the same bits, at the speed the bits are made.
// Read that file first.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

#include "byte_moves.h"
#include "game_result.h"
#include "instruction_set.h"
#include "move_sink.h"
#include "quiet_blocks.h"
#include "quiet_blocks_sse.h"
#include "walk_limits.h"
#include "xoshiro_lanes.h"

// Writes the logged counts into the room the sink lends, a word's moves at a time where it can.
class TSinkWriter {
public:
    explicit TSinkWriter(TMoveSink& sink) : sink_(sink), room_(sink.Room()) {}

    BROSVEL_ALWAYS_INLINE void Put(std::int32_t count) {
        MakeRoom(1);
        room_[used_++] = count;
    }

    BROSVEL_ALWAYS_INLINE void PutEight(std::int32_t before,
                                        const std::array<std::int8_t, 8>& after) {
        MakeRoom(after.size());
        for (std::size_t i = 0; i < after.size(); ++i) room_[used_ + i] = before + after[i];
        used_ += after.size();
    }

    // The 64 counts of a word's moves from `before`: a running sum a byte at a time, its eight
    // counts in two vector registers of four, with the running count kept in one. Vectors of
    // eight would need AVX2 in every build; four fit SSE2, and AVX2 runs them as fast.
    BROSVEL_ALWAYS_INLINE void PutWord(std::int32_t before, std::uint64_t word) {
        MakeRoom(64);
        std::int32_t* out = room_.data() + used_;
#if defined(__GNUC__) || defined(__clang__)
        using TFourCounts = std::int32_t __attribute__((vector_size(16)));
        TFourCounts count = TFourCounts{} + before;
#pragma GCC unroll 8
        for (int byte = 0; byte < 8; ++byte, word >>= 8) {
            const TByteMoves& m = kByteMoves[word & 0xFF];
            TFourCounts first, last;
            for (int i = 0; i < 4; ++i) {
                first[i] = m.after[i];
                last[i] = m.after[4 + i];
            }
            const TFourCounts counts[2] = {count + first, count + last};
            std::memcpy(out + 8 * byte, counts, sizeof(counts));
            count += m.net;
        }
#else
        for (int byte = 0; byte < 8; ++byte, word >>= 8) {
            const TByteMoves& m = kByteMoves[word & 0xFF];
            for (int i = 0; i < 8; ++i) out[8 * byte + i] = before + m.after[i];
            before += m.net;
        }
#endif
        used_ += 64;
    }

    // Hands the sink what was written.
    void Finish() {
        sink_.Take(used_);
        used_ = 0;
        room_ = {};
    }

private:
    BROSVEL_ALWAYS_INLINE void MakeRoom(std::size_t count) {
        if (room_.size() - used_ >= count) return;
        sink_.Take(used_);
        used_ = 0;
        room_ = sink_.Room();
    }

    TMoveSink& sink_;
    std::span<std::int32_t> room_;
    std::size_t used_ = 0;
};

// One game's walk over the bits of `Bits`, any type with `std::uint64_t NextWord()` and
// `TakeBlocksWhile(step, accept)` as TRandomSource has them. It gives exactly what playing move by
// move gives, but looks at single moves only where a ruin, a new peak or the move limit can
// fall: elsewhere a word changes the count by its won moves less its lost ones, and a block
// of eight words by the sum of those. Blocks are judged as the bits are made, bytes through a
// table near those places. `Lanes` is how the random source holds its generators in registers
// while the walk takes whole blocks; lanes with a loop of their own take the quiet blocks
// (quiet_blocks.h) there.
template <class Bits, class Lanes>
class TWalk {
public:
    TWalk(Bits& bits, std::int32_t stake, std::int32_t guess)
        : bits_(bits),
          flip_(guess == 1 ? 0 : ~std::uint64_t{0}),
          stake_(stake),
          guess_(guess),
          coins_(stake),
          maxCoins_(stake) {}

    // Plays on until ruin or `moveLimit` moves; with a sink, every move's count goes to it.
    BROSVEL_ALWAYS_INLINE void Play(std::int32_t moveLimit, TSinkWriter* log) {
        while (coins_ > 0 && moves_ < moveLimit) {
            if (bitsLeft_ == 0) {
                if (!log) TakeSafeBlocks(moveLimit);
                if (moves_ == moveLimit) break;
                word_ = bits_.NextWord() ^ flip_;
                bitsLeft_ = 64;
                if (WordIsSafe(moveLimit)) {
                    if (log) log->PutWord(coins_, word_);
                    TakeWord();
                    continue;
                }
            }
            const TByteMoves& m = kByteMoves[word_ & 0xFF];
            if (bitsLeft_ >= 8 && moveLimit - moves_ >= 8 && coins_ + m.lowest > 0) {
                if (log) log->PutEight(coins_, m.after);
                TakeByte(m);
            } else {
                TakeMove();
                if (log) log->Put(coins_);
            }
        }
    }

    TGameResult Result() const { return {stake_, guess_, moves_, coins_, maxCoins_, maxMove_}; }

private:
    // From `coins`, moves of which `won` are won and `lost` lost stay within [coins - lost,
    // coins + won]: no ruin if that starts above 0, no new peak if it ends at or below it.
    BROSVEL_ALWAYS_INLINE static bool CannotRuin(std::int32_t coins, std::int32_t lost) {
        return coins > lost;
    }
    BROSVEL_ALWAYS_INLINE static bool CannotPassThePeak(std::int32_t coins, std::int32_t won,
                                                        std::int32_t maxCoins) {
        return coins + won <= maxCoins;
    }

    // No move of the current word can ruin the player, pass the peak or the limit.
    BROSVEL_ALWAYS_INLINE bool WordIsSafe(std::int32_t moveLimit) const {
        const std::int32_t won = std::popcount(word_);
        return CannotRuin(coins_, 64 - won) && CannotPassThePeak(coins_, won, maxCoins_) &&
               moveLimit - moves_ >= 64;
    }

    // The current word's moves won less those lost.
    BROSVEL_ALWAYS_INLINE void TakeWord() {
        coins_ += 2 * std::popcount(word_) - 64;
        moves_ += 64;
        bitsLeft_ = 0;
    }

    // The walk's counts while it takes whole blocks, kept apart from the walk itself so that
    // the compiler holds them in registers.
    struct TPosition {
        std::int32_t coins;
        std::int32_t maxCoins;
        std::int32_t maxMove;
        std::int32_t moves;
    };

    // Whole blocks for as long as none of their moves can reach 0 coins or the limit. A block
    // that cannot pass the peak needs only its sum; one that may, each word's, and bytes
    // through the table for the words that may pass it.
    BROSVEL_ALWAYS_INLINE void TakeSafeBlocks(std::int32_t moveLimit) {
        const std::int32_t lastStart = moveLimit - kBlockMoves;  // of a block that fits
        if (moves_ > lastStart) return;
        TPosition at{coins_, maxCoins_, maxMove_, moves_};
        if (flip_ != 0) {
            TakeSafeBlocksAs<kLostOnOnes>(lastStart, at);
        } else {
            TakeSafeBlocksAs<kWonOnOnes>(lastStart, at);
        }
        coins_ = at.coins;
        maxCoins_ = at.maxCoins;
        maxMove_ = at.maxMove;
        moves_ = at.moves;
    }

    // What a 1 bit means, fixed for the loop over blocks so that it costs nothing there.
    static constexpr bool kWonOnOnes = false;
    static constexpr bool kLostOnOnes = true;

    template <bool LostOnOnes>
    BROSVEL_ALWAYS_INLINE void TakeSafeBlocksAs(std::int32_t lastStart, TPosition& at) {
        bits_.template TakeBlocksWhile<Lanes>(
            [&](auto& lanes, xoshiro_lanes::TBlock& block) BROSVEL_INLINE_LAMBDA {
                return NextBlockToJudge<LostOnOnes>(lanes, block, lastStart, at);
            },
            [&](const xoshiro_lanes::TBlock& block) BROSVEL_INLINE_LAMBDA {
                if (at.moves > lastStart) return false;
                const std::int32_t ones = xoshiro_lanes::OnesIn(block);
                const std::int32_t won = LostOnOnes ? kBlockMoves - ones : ones;
                // A block in which a ruin may fall is played word by word, outside.
                if (!CannotRuin(at.coins, kBlockMoves - won)) return false;
                if (CannotPassThePeak(at.coins, won, at.maxCoins)) {
                    at.coins += 2 * won - kBlockMoves;
                    at.moves += kBlockMoves;
                } else {
                    for (const std::uint64_t word : block) {
                        TakeNearThePeak(LostOnOnes ? ~word : word, at);
                    }
                }
                return true;
            });
    }

    // Steps the lanes on to the next block for the loop above to judge: the next one, or where
    // the lanes take quiet blocks by themselves, the next that is not quiet. Returns whether
    // there is one.
    template <bool LostOnOnes, class AnyLanes>
    BROSVEL_ALWAYS_INLINE static bool NextBlockToJudge(AnyLanes& lanes,
                                                       xoshiro_lanes::TBlock& block,
                                                       std::int32_t lastStart, TPosition& at) {
        TQuietRun run{at.coins, at.maxCoins, at.moves, lastStart};
        const bool stopped = StepPastQuietBlocks<LostOnOnes>(lanes, run, block);
        at.coins = run.coins;
        at.moves = run.moves;
        return stopped;
    }

    // A word of won moves (1 bits) from where no move of it can ruin the player. A new peak is
    // taken without a branch: near the peak, whether a byte passes it is a coin toss.
    BROSVEL_ALWAYS_INLINE static void TakeNearThePeak(std::uint64_t won, TPosition& at) {
        const std::int32_t wonMoves = std::popcount(won);
        if (CannotPassThePeak(at.coins, wonMoves, at.maxCoins)) {
            at.coins += 2 * wonMoves - 64;
            at.moves += 64;
            return;
        }
        for (int byte = 0; byte < 8; ++byte, won >>= 8) {
            const TByteMoves& m = kByteMoves[won & 0xFF];
            const std::int32_t high = at.coins + m.highest;
            const bool passes = high > at.maxCoins;
            at.maxMove = passes ? at.moves + m.highestAt : at.maxMove;
            at.maxCoins = passes ? high : at.maxCoins;
            at.coins += m.net;
            at.moves += 8;
        }
    }

    BROSVEL_ALWAYS_INLINE void TakeByte(const TByteMoves& m) {
        if (coins_ + m.highest > maxCoins_) {
            maxCoins_ = coins_ + m.highest;
            maxMove_ = moves_ + m.highestAt;
        }
        coins_ += m.net;
        moves_ += 8;
        word_ >>= 8;
        bitsLeft_ -= 8;
    }

    BROSVEL_ALWAYS_INLINE void TakeMove() {
        ++moves_;
        coins_ += (word_ & 1) ? 1 : -1;
        if (coins_ > maxCoins_) {
            maxCoins_ = coins_;
            maxMove_ = moves_;
        }
        word_ >>= 1;
        --bitsLeft_;
    }

    Bits& bits_;
    const std::uint64_t flip_;  // turns the drawn digits into won (1) and lost (0) moves
    const std::int32_t stake_;
    const std::int32_t guess_;
    std::int32_t coins_;
    std::int32_t maxCoins_;
    std::int32_t maxMove_ = 0;
    std::int32_t moves_ = 0;
    std::uint64_t word_ = 0;  // the current word's bits not yet played, the next one at bit 0
    int bitsLeft_ = 0;
};

// Plays one game: the logged moves first, handing their counts to `sink` when there is one,
// then the rest.
template <class Lanes = xoshiro_lanes::TLaneRegisters, class Bits>
BROSVEL_ALWAYS_INLINE TGameResult PlayWalk(Bits& bits, std::int32_t stake, std::int32_t guess,
                                           TWalkLimits limits, TMoveSink* sink) {
    TWalk<Bits, Lanes> walk(bits, stake, guess);
    if (sink) {
        TSinkWriter log(*sink);
        walk.Play(std::min(limits.moves, limits.loggedMoves), &log);
        log.Finish();
    }
    walk.Play(limits.moves, nullptr);
    return walk.Result();
}
