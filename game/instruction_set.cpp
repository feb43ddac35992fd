/*
 * Finds which builds of the hot loops the processor can run by testing each against its reported
 * features, then settles on the last that passes.
 */
#include "instruction_set.h"

bool ProcessorRuns(TInstructionSet set) {
    switch (set) {
        case TInstructionSet::kPortable:
            return true;
#if BROSVEL_HAS_VARIANTS
        case TInstructionSet::kPopcnt:
            // Both features are asked for, since code built for this set may use either.
            return __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("sse4.2");
        case TInstructionSet::kAvx2:
            return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
#else
        case TInstructionSet::kPopcnt:
        case TInstructionSet::kAvx2:
            return false;
#endif
    }
    return false;
}

std::vector<TInstructionSet> RunnableInstructionSets() {
    std::vector<TInstructionSet> sets;
    // The order is from least to best, as BestInstructionSet() takes the last one kept.
    for (const TInstructionSet set :
         {TInstructionSet::kPortable, TInstructionSet::kPopcnt, TInstructionSet::kAvx2}) {
        if (ProcessorRuns(set)) sets.push_back(set);
    }
    return sets;
}

TInstructionSet BestInstructionSet() {
    // The list is never empty, as kPortable always passes; being static, it is worked out once.
    static const TInstructionSet best = RunnableInstructionSets().back();
    return best;
}

const char* NameOf(TInstructionSet set) {
    switch (set) {
        case TInstructionSet::kPortable:
            return "portable";
        case TInstructionSet::kPopcnt:
            return "popcnt";
        case TInstructionSet::kAvx2:
            return "avx2";
    }
    return "?";
}
