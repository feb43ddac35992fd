/*
 * Fills a buffer with the eight generators' outputs, and derives one lane's state from another's
 * by a long jump. Filling steps a local copy of the states and stores it back at the end, so the
 * next call goes on where this one stopped.
 */
#include "xoshiro_lanes.h"

namespace xoshiro_lanes {
namespace {

template <class Lanes = TLaneRegisters>
BROSVEL_ALWAYS_INLINE void FillSteps(TStates& states, std::span<std::uint64_t> words) {
    Lanes lanes(states);
    TBlock block;
    for (std::size_t i = 0; i < words.size(); i += kLanes) {
        lanes.Step(block);
        // Eight words are written at a time, so the length must be a multiple of eight: 16 words
        // take two steps.
        std::memcpy(&words[i], block.data(), sizeof(block));
    }
    lanes.StoreTo(states);
}

BROSVEL_PORTABLE_VARIANT void FillPortable(TStates& states, std::span<std::uint64_t> words) {
    FillSteps(states, words);
}

#if BROSVEL_HAS_VARIANTS
BROSVEL_POPCNT_VARIANT void FillPopcnt(TStates& states, std::span<std::uint64_t> words) {
    FillSteps(states, words);
}

BROSVEL_AVX2_VARIANT void FillAvx2(TStates& states, std::span<std::uint64_t> words) {
    FillSteps(states, words);
}
#endif

}  // namespace

void Fill(TInstructionSet set, TStates& states, std::span<std::uint64_t> words) {
    switch (set) {
#if BROSVEL_HAS_VARIANTS
        case TInstructionSet::kPopcnt:
            return FillPopcnt(states, words);
        case TInstructionSet::kAvx2:
            return FillAvx2(states, words);
#endif
        default:
            return FillPortable(states, words);
    }
}

void Jump(TStates& states, std::size_t from, std::size_t to) {
    constexpr std::array<std::uint64_t, 4> kJump = {0x180ec6d33cfd0aba, 0xd5a61266f0c9392c,
                                                    0xa9582618e03fc9aa, 0x39abdc4529b1661c};
    std::array<std::uint64_t, 4> s = {states[0][from], states[1][from], states[2][from],
                                      states[3][from]};
    std::array<std::uint64_t, 4> jumped = {};
    // The transition is linear over XOR, so the state 2^128 steps on is the XOR of chosen states
    // among the first 256: bit b of constant j picks the one after 64 * j + b steps, as bit 3 of
    // the second picks step 67.
    for (const std::uint64_t bits : kJump) {
        for (int b = 0; b < 64; ++b) {
            if (bits & (std::uint64_t{1} << b)) {
                for (int i = 0; i < 4; ++i) jumped[i] ^= s[i];
            }
            Advance(s[0], s[1], s[2], s[3]);
        }
    }
    // Only the copies were stepped, so lane `from` keeps its state unless it is also `to`.
    for (int i = 0; i < 4; ++i) states[i][to] = jumped[i];
}

}  // namespace xoshiro_lanes
