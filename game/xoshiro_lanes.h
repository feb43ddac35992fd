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

// The lanes held in the compiler's vector registers while a loop steps them: four lanes to a
// 256-bit vector, one AVX2 instruction an operation where the caller is built for AVX2, two
// SSE2 ones elsewhere. Vectors stay inside the struct, never in a signature, where their
// passing would depend on the instruction set.
class TLaneRegisters {
public:
    explicit TLaneRegisters(const TStates& states) {
        Load(s0a_, states[0], 0), Load(s0b_, states[0], 4);
        Load(s1a_, states[1], 0), Load(s1b_, states[1], 4);
        Load(s2a_, states[2], 0), Load(s2b_, states[2], 4);
        Load(s3a_, states[3], 0), Load(s3b_, states[3], 4);
    }
    void StoreTo(TStates& states) const {
        Store(s0a_, states[0], 0), Store(s0b_, states[0], 4);
        Store(s1a_, states[1], 0), Store(s1b_, states[1], 4);
        Store(s2a_, states[2], 0), Store(s2b_, states[2], 4);
        Store(s3a_, states[3], 0), Store(s3b_, states[3], 4);
    }

    // The next step's words, and the lanes one step on.
    BROSVEL_ALWAYS_INLINE void Step(TBlock& block) {
        TFourWords a, b;
        Output(s0a_, s3a_, a);
        Output(s0b_, s3b_, b);
        std::memcpy(&block[0], &a, sizeof(a));
        std::memcpy(&block[4], &b, sizeof(b));
        Advance(s0a_, s1a_, s2a_, s3a_);
        Advance(s0b_, s1b_, s2b_, s3b_);
    }

private:
    using TFourWords = std::uint64_t __attribute__((vector_size(32)));
    using TLaneWords = std::array<std::uint64_t, kLanes>;

    static void Load(TFourWords& to, const TLaneWords& from, std::size_t first) {
        std::memcpy(&to, &from[first], sizeof(to));
    }
    static void Store(const TFourWords& from, TLaneWords& to, std::size_t first) {
        std::memcpy(&to[first], &from, sizeof(from));
    }

    // xoshiro256++'s output: rotl(s0 + s3, 23) + s0.
    BROSVEL_ALWAYS_INLINE static void Output(const TFourWords& s0, const TFourWords& s3,
                                             TFourWords& out) {
        const TFourWords sum = s0 + s3;
        out = ((sum << 23) | (sum >> 41)) + s0;
    }

    // State word i of lanes 0 to 3 (a) and 4 to 7 (b): eight vectors, one register each.
    TFourWords s0a_, s0b_, s1a_, s1b_, s2a_, s2b_, s3a_, s3b_;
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
