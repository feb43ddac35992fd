#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>

#include "byte_moves.h"
#include "cpu_dispatch.h"
#include "game_result.h"
#include "move_sink.h"

// How far a walk goes: it stops after `moves` moves, and hands the counts after the first
// `loggedMoves` of them to the sink.
struct TWalkLimits {
    std::int32_t moves = MaxMoves;
    std::int32_t loggedMoves = MaxLoggedMoves;
};

// Gathers logged counts into blocks for the sink.
class TSinkBuffer {
public:
    explicit TSinkBuffer(TMoveSink& sink) : sink_(sink) {}

    void Put(std::int32_t count) {
        if (used_ == counts_.size()) Flush();
        counts_[used_++] = count;
    }

    void PutEight(std::int32_t before, const std::array<std::int8_t, 8>& after) {
        if (counts_.size() - used_ < after.size()) Flush();
        for (std::size_t i = 0; i < after.size(); ++i) counts_[used_ + i] = before + after[i];
        used_ += after.size();
    }

    void Flush() {
        if (used_ > 0) sink_.Take({counts_.data(), used_});
        used_ = 0;
    }

private:
    TMoveSink& sink_;
    std::array<std::int32_t, 8192> counts_;
    std::size_t used_ = 0;
};

// The 1 bits in `words`. Four separate sums let the processor count four words at once: one sum
// would make each count wait for the one before.
BROSVEL_ALWAYS_INLINE std::int64_t CountOnes(std::span<const std::uint64_t> words) {
    std::array<std::int64_t, 4> sums{};
    std::size_t i = 0;
    for (; i + sums.size() <= words.size(); i += sums.size()) {
        for (std::size_t k = 0; k < sums.size(); ++k) sums[k] += std::popcount(words[i + k]);
    }
    for (; i < words.size(); ++i) sums[0] += std::popcount(words[i]);
    return sums[0] + sums[1] + sums[2] + sums[3];
}

// One game's walk over the bits of `Bits`, any type with `std::uint64_t NextWord()` and
// `std::span<const std::uint64_t> NextWords(std::size_t count)` (up to `count` words). It gives
// exactly what playing move by move gives, but it looks at single moves only where a ruin, a
// new peak or the move limit can fall: whole words elsewhere (a word changes the count by its
// number of won moves less its lost ones), bytes through a table near those places.
template <class Bits>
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
    BROSVEL_ALWAYS_INLINE void Play(std::int32_t moveLimit, TSinkBuffer* log) {
        while (coins_ > 0 && moves_ < moveLimit) {
            if (bitsLeft_ == 0) {
                if (!log) SkipSafeWords(moveLimit);
                if (moves_ == moveLimit) break;
                word_ = bits_.NextWord() ^ flip_;
                bitsLeft_ = 64;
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
    // Whole words as long as none of them can reach 0 coins, pass the peak or the limit.
    BROSVEL_ALWAYS_INLINE void SkipSafeWords(std::int32_t moveLimit) {
        for (;;) {
            const std::int64_t words =
                std::min({std::int64_t{coins_ - 1} / 64, (std::int64_t{maxCoins_} - coins_) / 64,
                          (std::int64_t{moveLimit} - moves_) / 64});
            if (words <= 0) return;
            std::int64_t ones = 0;
            for (std::int64_t left = words; left > 0;) {
                const auto batch = bits_.NextWords(static_cast<std::size_t>(left));
                ones += CountOnes(batch);
                left -= static_cast<std::int64_t>(batch.size());
            }
            const std::int64_t won = flip_ ? 64 * words - ones : ones;
            coins_ += static_cast<std::int32_t>(2 * won - 64 * words);
            moves_ += static_cast<std::int32_t>(64 * words);
        }
    }

    void TakeByte(const TByteMoves& m) {
        if (coins_ + m.highest > maxCoins_) {
            maxCoins_ = coins_ + m.highest;
            maxMove_ = moves_ + m.highestAt;
        }
        coins_ += m.net;
        moves_ += 8;
        word_ >>= 8;
        bitsLeft_ -= 8;
    }

    void TakeMove() {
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
template <class Bits>
BROSVEL_ALWAYS_INLINE TGameResult PlayWalk(Bits& bits, std::int32_t stake, std::int32_t guess,
                                           TWalkLimits limits, TMoveSink* sink) {
    TWalk<Bits> walk(bits, stake, guess);
    if (sink) {
        TSinkBuffer log(*sink);
        walk.Play(std::min(limits.moves, limits.loggedMoves), &log);
        log.Flush();
    }
    walk.Play(limits.moves, nullptr);
    return walk.Result();
}
