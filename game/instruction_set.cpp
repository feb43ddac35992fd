#include "instruction_set.h"

bool ProcessorRuns(TInstructionSet set) {
    switch (set) {
        case TInstructionSet::kPortable:
            return true;
        case TInstructionSet::kAvx2:
#if BROSVEL_HAS_AVX2_VARIANT
            return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
#else
            return false;
#endif
    }
    return false;
}

TInstructionSet BestInstructionSet() {
    static const TInstructionSet best =
        ProcessorRuns(TInstructionSet::kAvx2) ? TInstructionSet::kAvx2 : TInstructionSet::kPortable;
    return best;
}
