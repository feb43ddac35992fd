/*
 * Compiles the inlined walk, and a bare count of the random bits, once for each instruction set
 * and picks a build at run time. The two entry points switch on the set and call a thin wrapper;
 * the shared templates are inlined into it and so are compiled with its instructions. The builds
 * differ in speed, not in results, since the lanes give the same words in each.
 */
#include "walk_variants.h"

#include <limits>

namespace {

// The walk's own loop over blocks, its rule left out: far from ruin and with no peak to pass,
// every block is quiet. Lanes that take quiet blocks by themselves count their ones in the
// coins, which move by twice a block's ones less its 512 moves; the others hand every block over.
template <class Lanes = xoshiro_lanes::TLaneRegisters>
BROSVEL_ALWAYS_INLINE std::int64_t CountOnes(TRandomSource& bits, std::int32_t blocks) {
    constexpr std::int32_t kFarFromRuin = 1 << 30;
    // Starting halfway, the coins can fall or rise by almost 2^30 before they near 0 or the peak.
    // The last value is the latest move at which a block may start: 1024 for 3 blocks.
    TQuietRun run{kFarFromRuin, std::numeric_limits<std::int32_t>::max(), 0,
                  (blocks - 1) * kBlockMoves};
    std::int64_t handedOnes = 0;
    std::int32_t handedMoves = 0;
    // While words of a begun block still wait in the source, this steps nothing and the result is
    // 0.
    bits.TakeBlocksWhile<Lanes>(
        [&](auto& lanes, TRandomSource::TBlock& block)
            BROSVEL_INLINE_LAMBDA { return StepPastQuietBlocks<false>(lanes, run, block); },
        [&](const TRandomSource::TBlock& block) BROSVEL_INLINE_LAMBDA {
            // A block refused here is not counted and stays next in the source.
            if (run.moves > run.lastStart) return false;
            handedOnes += xoshiro_lanes::OnesIn(block);
            // Handed blocks share the move count with the quiet ones, so one limit covers both,
            // but they leave the coins alone.
            run.moves += kBlockMoves;
            handedMoves += kBlockMoves;
            return true;
        });
    const std::int64_t movesTaken = run.moves - handedMoves;
    // Quiet blocks change the coins by 2 * ones - moves, solved here for ones: 520 ones in 1024
    // moves add 16 coins, and (16 + 1024) / 2 is 520.
    return handedOnes + (std::int64_t{run.coins} - kFarFromRuin + movesTaken) / 2;
}

BROSVEL_PORTABLE_VARIANT TGameResult WalkPortable(TRandomSource& bits, std::int32_t stake,
                                                  std::int32_t guess, TWalkLimits limits,
                                                  TMoveSink* sink) {
    return PlayWalk(bits, stake, guess, limits, sink);
}

BROSVEL_PORTABLE_VARIANT std::int64_t CountOnesPortable(TRandomSource& bits, std::int32_t blocks) {
    return CountOnes(bits, blocks);
}

#if BROSVEL_HAS_VARIANTS
BROSVEL_POPCNT_VARIANT TGameResult WalkPopcnt(TRandomSource& bits, std::int32_t stake,
                                              std::int32_t guess, TWalkLimits limits,
                                              TMoveSink* sink) {
    return PlayWalk<quiet_blocks_sse::TLanes>(bits, stake, guess, limits, sink);
}

BROSVEL_POPCNT_VARIANT std::int64_t CountOnesPopcnt(TRandomSource& bits, std::int32_t blocks) {
    return CountOnes<quiet_blocks_sse::TLanes>(bits, blocks);
}

BROSVEL_AVX2_VARIANT TGameResult WalkAvx2(TRandomSource& bits, std::int32_t stake,
                                          std::int32_t guess, TWalkLimits limits, TMoveSink* sink) {
    return PlayWalk(bits, stake, guess, limits, sink);
}

BROSVEL_AVX2_VARIANT std::int64_t CountOnesAvx2(TRandomSource& bits, std::int32_t blocks) {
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
        // Without the variants compiled in, every set ends up here.
        default:
            return WalkPortable(bits, stake, guess, limits, sink);
    }
}

std::int64_t CountOnesWith(TInstructionSet set, TRandomSource& bits, std::int32_t blocks) {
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
