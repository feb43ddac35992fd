#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "instruction_set.h"

// Eight xoshiro256++ generators stepped together; one step gives a block of eight words, lane
// k's output at position k.
namespace xoshiro_lanes {

inline constexpr std::size_t kLanes = 8;

// Each lane's four state words: element [i][k] is word i of lane k.
using TStates = std::array<std::array<std::uint64_t, kLanes>, 4>;

// The words of one step.
using TBlock = std::array<std::uint64_t, kLanes>;

// The 1 bits of a block, summed in pairs: each sum waits for two counts, not for all before it.
// Each word is counted in a general register: Clang would otherwise count the eight in vector
// registers, where the generator needs the vector units, and its AVX2 walk would lose a third
// of its speed.
BROSVEL_ALWAYS_INLINE int OnesIn(const TBlock& block) {
    const auto ones = [&](std::size_t i) {
        std::uint64_t word = block[i];
        BROSVEL_IN_GENERAL_REGISTER(word);
        return std::popcount(word);
    };
    return ((ones(0) + ones(1)) + (ones(2) + ones(3))) +
           ((ones(4) + ones(5)) + (ones(6) + ones(7)));
}

// The xoshiro256 state transition; S is a word or a vector of words.
template <class S>
BROSVEL_ALWAYS_INLINE void Advance(S& s0, S& s1, S& s2, S& s3) {
    const S t = s1 << 17;
    s2 ^= s0;
    s3 ^= s1;
    s1 ^= s2;
    s0 ^= s3;
    s2 ^= t;
    s3 = (s3 << 45) | (s3 >> 19);
}

#if defined(__GNUC__) || defined(__clang__)

using TFourWords = std::uint64_t __attribute__((vector_size(32)));

// The four state words of four lanes, held in vector registers while a loop steps them: one
// AVX2 register each, or two SSE2 ones where the caller is not built for AVX2. Vectors stay
// inside the struct, never in a signature, where their passing would depend on the instruction
// set.
struct TLaneGroup {
    using S = TFourWords;
    S s0, s1, s2, s3;

    BROSVEL_ALWAYS_INLINE void Load(const TStates& states, std::size_t first) {
        std::memcpy(&s0, &states[0][first], sizeof(S));
        std::memcpy(&s1, &states[1][first], sizeof(S));
        std::memcpy(&s2, &states[2][first], sizeof(S));
        std::memcpy(&s3, &states[3][first], sizeof(S));
    }
    BROSVEL_ALWAYS_INLINE void Store(TStates& states, std::size_t first) const {
        std::memcpy(&states[0][first], &s0, sizeof(S));
        std::memcpy(&states[1][first], &s1, sizeof(S));
        std::memcpy(&states[2][first], &s2, sizeof(S));
        std::memcpy(&states[3][first], &s3, sizeof(S));
    }

    // The group's words of the next step, at `first` in `block`; then the lanes one step on.
    // xoshiro256++'s output: rotl(s0 + s3, 23) + s0.
    BROSVEL_ALWAYS_INLINE void Step(TBlock& block, std::size_t first) {
        const S sum = s0 + s3;
        const S out = ((sum << 23) | (sum >> 41)) + s0;
        std::memcpy(&block[first], &out, sizeof(S));
        Advance(s0, s1, s2, s3);
    }
};

// The eight lanes four to a 256-bit vector: one AVX2 instruction an operation where the caller
// is built for AVX2. Elsewhere each vector takes two SSE2 registers, and the eight state
// vectors all sixteen of them, which is why the POPCNT walk has a loop of its own
// (quiet_blocks_sse.h).
class TLaneRegisters {
public:
    explicit TLaneRegisters(const TStates& states) {
        low_.Load(states, 0);
        high_.Load(states, 4);
    }
    void StoreTo(TStates& states) const {
        low_.Store(states, 0);
        high_.Store(states, 4);
    }

    // The next step's words, and the lanes one step on.
    BROSVEL_ALWAYS_INLINE void Step(TBlock& block) {
        low_.Step(block, 0);
        high_.Step(block, 4);
    }

private:
    TLaneGroup low_, high_;
};

#else

class TLaneRegisters {
public:
    explicit TLaneRegisters(const TStates& states) : s_(states) {}
    void StoreTo(TStates& states) const { states = s_; }

    BROSVEL_ALWAYS_INLINE void Step(TBlock& block) {
        for (std::size_t k = 0; k < kLanes; ++k) {
            block[k] = std::rotl(s_[0][k] + s_[3][k], 23) + s_[0][k];
            Advance(s_[0][k], s_[1][k], s_[2][k], s_[3][k]);
        }
    }

private:
    TStates s_;
};

#endif

// Fills `words` (a multiple of kLanes long) with the next steps' outputs, built for `set`.
void Fill(TInstructionSet set, TStates& states, std::span<std::uint64_t> words);

// Sets lane `to` to lane `from` advanced by 2^128 steps.
void Jump(TStates& states, std::size_t from, std::size_t to);

}  // namespace xoshiro_lanes
