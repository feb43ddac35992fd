#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "xoshiro_lanes.h"

// The program's pseudo-random bits: eight xoshiro256++ generators, lane k starting 2^128 draws
// after lane k - 1 (the generator's jump), drawn in turn: word n is the next output of lane
// n mod 8. The lanes make the bits cheap, since one step advances all eight at once in vector
// registers; the words are the same on every processor. A game takes the words in order and
// each word's bits from bit 0 to bit 63, one bit a move: 1 is the digit 1.
class TRandomSource {
public:
    explicit TRandomSource(std::uint64_t seed);

    std::uint64_t NextWord() {
        if (next_ == buffer_.size()) Refill();
        return buffer_[next_++];
    }

    // The next words, at most `count` and at least one.
    std::span<const std::uint64_t> NextWords(std::size_t count) {
        if (next_ == buffer_.size()) Refill();
        const std::size_t taken = std::min(count, buffer_.size() - next_);
        next_ += taken;
        return {&buffer_[next_ - taken], taken};
    }

private:
    void Refill();

    xoshiro_lanes::TStates lanes_{};
    std::array<std::uint64_t, xoshiro_lanes::kLanes * 32> buffer_{};
    std::size_t next_ = buffer_.size();
};

// The one program-wide source. It starts from a fixed seed until start-up seeds it.
TRandomSource& RandomSource();

// Seeds the program-wide source from the clock; start-up calls it once.
void SeedRandomSourceFromClock();
