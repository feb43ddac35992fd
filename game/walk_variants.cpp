#include "walk_variants.h"

namespace {

template <class Lanes = xoshiro_lanes::TLaneRegisters>
BROSVEL_ALWAYS_INLINE std::int64_t CountOnes(TRandomSource& bits, std::int64_t blocks) {
    std::int64_t ones = 0;
    bits.TakeBlocksWhile<Lanes>([&](const TRandomSource::TBlock& block) BROSVEL_INLINE_LAMBDA {
        if (blocks == 0) return false;
        ones += xoshiro_lanes::OnesIn(block);
        --blocks;
        return true;
    });
    return ones;
}

BROSVEL_PORTABLE_VARIANT TGameResult WalkPortable(TRandomSource& bits, std::int32_t stake,
                                                  std::int32_t guess, TWalkLimits limits,
                                                  TMoveSink* sink) {
    return PlayWalk(bits, stake, guess, limits, sink);
}

BROSVEL_PORTABLE_VARIANT std::int64_t CountOnesPortable(TRandomSource& bits, std::int64_t blocks) {
    return CountOnes(bits, blocks);
}

#if BROSVEL_HAS_VARIANTS
BROSVEL_POPCNT_VARIANT TGameResult WalkPopcnt(TRandomSource& bits, std::int32_t stake,
                                              std::int32_t guess, TWalkLimits limits,
                                              TMoveSink* sink) {
    return PlayWalk<xoshiro_lanes::TPairedLaneRegisters>(bits, stake, guess, limits, sink);
}

BROSVEL_POPCNT_VARIANT std::int64_t CountOnesPopcnt(TRandomSource& bits, std::int64_t blocks) {
    return CountOnes<xoshiro_lanes::TPairedLaneRegisters>(bits, blocks);
}

BROSVEL_AVX2_VARIANT TGameResult WalkAvx2(TRandomSource& bits, std::int32_t stake,
                                          std::int32_t guess, TWalkLimits limits, TMoveSink* sink) {
    return PlayWalk(bits, stake, guess, limits, sink);
}

BROSVEL_AVX2_VARIANT std::int64_t CountOnesAvx2(TRandomSource& bits, std::int64_t blocks) {
    return CountOnes(bits, blocks);
}
#endif

}  // namespace

TGameResult PlayWalkWith(TInstructionSet set, TRandomSource& bits, std::int32_t stake,
                         std::int32_t guess, TWalkLimits limits, TMoveSink* sink) {
    switch (set) {
#if BROSVEL_HAS_VARIANTS
        case TInstructionSet::kPopcnt:
            return WalkPopcnt(bits, stake, guess, limits, sink);
        case TInstructionSet::kAvx2:
            return WalkAvx2(bits, stake, guess, limits, sink);
#endif
        default:
            return WalkPortable(bits, stake, guess, limits, sink);
    }
}

std::int64_t CountOnesWith(TInstructionSet set, TRandomSource& bits, std::int64_t blocks) {
    switch (set) {
#if BROSVEL_HAS_VARIANTS
        case TInstructionSet::kPopcnt:
            return CountOnesPopcnt(bits, blocks);
        case TInstructionSet::kAvx2:
            return CountOnesAvx2(bits, blocks);
#endif
        default:
            return CountOnesPortable(bits, blocks);
    }
}
