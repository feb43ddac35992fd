#pragma once

#include <cstddef>
#include <cstdint>

#include "instruction_set.h"
#include "xoshiro_lanes.h"

// The program's pseudo-random bits: eight xoshiro256++ generators, lane k starting 2^128 draws
// after lane k - 1 (the generator's jump), drawn in turn: word n is the next output of lane
// n mod 8. The lanes make the bits cheap, since one step advances all eight at once in vector
// registers; the words are the same on every processor. A game takes the words in order and
// each word's bits from bit 0 to bit 63, one bit a move: 1 is the digit 1.
class TRandomSource {
public:
    using TBlock = xoshiro_lanes::TBlock;

    explicit TRandomSource(std::uint64_t seed);
    // Lanes that start from `lanes` as they are: a seed's, or a test's own.
    explicit TRandomSource(const xoshiro_lanes::TStates& lanes) : lanes_(lanes) {}

    std::uint64_t NextWord() {
        if (next_ == block_.size()) Refill();
        return block_[next_++];
    }

    // Steps the lanes with `step(lanes, block)`, which may take blocks by itself, and hands
    // `accept` each block it leaves, for as long as `step` leaves one and `accept` takes it: a
    // block refused comes next from NextWord(). The lanes stay in registers the while, laid out
    // as `Lanes` has them, so a loop that takes most blocks runs at the speed the bits are
    // made. Words of a block begun by NextWord() must be taken from there first: then nothing
    // is stepped.
    template <class Lanes, class Step, class Accept>
    BROSVEL_ALWAYS_INLINE void TakeBlocksWhile(Step&& step, Accept&& accept) {
        if (next_ != block_.size()) return;
        Lanes lanes(lanes_);
        TBlock block;  // a local, which nothing else can be writing
        const TBlock* words = &block;
        bool refused = false;
        while (step(lanes, block)) {
            BROSVEL_READ_BACK(words);
            if (!accept(*words)) {
                refused = true;
                break;
            }
        }
        lanes.StoreTo(lanes_);
        if (refused) {
            block_ = block;
            next_ = 0;
        }
    }

private:
    // Makes the next block for NextWord(): one step of the lanes.
    void Refill();

    xoshiro_lanes::TStates lanes_{};
    TBlock block_{};
    std::size_t next_ = block_.size();
};

// The one program-wide source. It starts from a fixed seed until start-up seeds it.
TRandomSource& RandomSource();

// Seeds the program-wide source from the clock; start-up calls it once.
void SeedRandomSourceFromClock();
