#include "xoshiro_lanes.h"

#include <bit>
#include <cstring>

#include "cpu_dispatch.h"

namespace xoshiro_lanes {
namespace {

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

}  // namespace

void FillLaneByLane(TStates& states, std::span<std::uint64_t> words) {
    for (std::size_t i = 0; i < words.size(); i += kLanes) {
        for (std::size_t k = 0; k < kLanes; ++k) {
            words[i + k] = std::rotl(states[0][k] + states[3][k], 23) + states[0][k];
            Advance(states[0][k], states[1][k], states[2][k], states[3][k]);
        }
    }
}

#if defined(__GNUC__)

// Four lanes in one 256-bit vector of GCC's and Clang's vector extension: a single AVX2
// instruction each where the processor has them, two SSE2 instructions each where it has not.
using TFourWords = std::uint64_t __attribute__((vector_size(32)));
using TVectorState = std::array<std::array<TFourWords, kLanes / 4>, 4>;

BROSVEL_TARGET_CLONES("avx2", "default")
void Fill(TStates& states, std::span<std::uint64_t> words) {
    TVectorState s;  // a local copy cannot alias `words`, so it stays in registers
    static_assert(sizeof(s) == sizeof(states));
    std::memcpy(&s, &states, sizeof(s));
    for (std::size_t i = 0; i < words.size(); i += kLanes) {
        for (std::size_t v = 0; v < kLanes / 4; ++v) {
            const TFourWords sum = s[0][v] + s[3][v];
            const TFourWords out = ((sum << 23) | (sum >> 41)) + s[0][v];
            std::memcpy(&words[i + 4 * v], &out, sizeof(out));
            Advance(s[0][v], s[1][v], s[2][v], s[3][v]);
        }
    }
    std::memcpy(&states, &s, sizeof(s));
}

#else

void Fill(TStates& states, std::span<std::uint64_t> words) { FillLaneByLane(states, words); }

#endif

void Jump(TStates& states, std::size_t from, std::size_t to) {
    constexpr std::array<std::uint64_t, 4> kJump = {0x180ec6d33cfd0aba, 0xd5a61266f0c9392c,
                                                    0xa9582618e03fc9aa, 0x39abdc4529b1661c};
    std::array<std::uint64_t, 4> s = {states[0][from], states[1][from], states[2][from],
                                      states[3][from]};
    std::array<std::uint64_t, 4> jumped = {};
    for (const std::uint64_t bits : kJump) {
        for (int b = 0; b < 64; ++b) {
            if (bits & (std::uint64_t{1} << b)) {
                for (int i = 0; i < 4; ++i) jumped[i] ^= s[i];
            }
            Advance(s[0], s[1], s[2], s[3]);
        }
    }
    for (int i = 0; i < 4; ++i) states[i][to] = jumped[i];
}

}  // namespace xoshiro_lanes
