#pragma once

#include <vector>

// The game's hot loops are built three times where the compiler can target an instruction set
// for one function (GCC and Clang on x86-64): for any processor of the family, for processors
// with POPCNT and SSE4.2 (x86-64-v2: a word's ones counted by one instruction), and for those
// with AVX2 besides (four generators to a vector register). The program picks the best one the
// processor runs when it starts. Elsewhere they are built once, for whatever processor the
// compiler targets.
enum class TInstructionSet {
    kPortable,  // the compiler's own target: POPCNT and AVX2 only if it assumes them
    kPopcnt,    // POPCNT and SSE4.2
    kAvx2,      // AVX2 and POPCNT
};

#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
#define BROSVEL_HAS_VARIANTS 1
// A function built for those instructions, with everything it calls built into it the same way.
#define BROSVEL_PORTABLE_VARIANT __attribute__((flatten))
#define BROSVEL_POPCNT_VARIANT __attribute__((target("popcnt,sse4.2"), flatten))
#define BROSVEL_AVX2_VARIANT __attribute__((target("avx2,popcnt"), flatten))
#else
#define BROSVEL_HAS_VARIANTS 0
#define BROSVEL_PORTABLE_VARIANT
#endif

// Makes a helper part of each of its callers, so that it is built with their instructions:
// Clang's flatten reaches only the calls written in the function itself. The second form is
// for a lambda, after its parameters.
#if defined(__GNUC__) || defined(__clang__)
#define BROSVEL_ALWAYS_INLINE [[gnu::always_inline]] inline
#define BROSVEL_INLINE_LAMBDA __attribute__((always_inline))
#else
#define BROSVEL_ALWAYS_INLINE inline
#define BROSVEL_INLINE_LAMBDA
#endif

// Makes the compiler read what `pointer` points to back from memory, as it cannot see where it
// points any more. The words of a block go out of the vector registers in two stores and come
// back one load each: taken out one by one instead, they would cost the vector units, which
// make them, half as much again.
#if defined(__GNUC__) || defined(__clang__)
#define BROSVEL_READ_BACK(pointer) asm("" : "+r"(pointer))
#else
#define BROSVEL_READ_BACK(pointer) (void)(pointer)
#endif

// Keeps `word` in a general register, out of Clang's vector code. GCC keeps it there by itself,
// and counts faster without the hint where it has no POPCNT.
#if defined(__clang__)
#define BROSVEL_IN_GENERAL_REGISTER(word) asm("" : "+r"(word))
#else
#define BROSVEL_IN_GENERAL_REGISTER(word) (void)(word)
#endif

// Whether this processor runs `set`.
bool ProcessorRuns(TInstructionSet set);

// The sets this processor runs, from the least to the best.
std::vector<TInstructionSet> RunnableInstructionSets();

// The best set this processor runs, which the game uses.
TInstructionSet BestInstructionSet();

// The set's short name, as the benchmarks and test messages call it: "portable", "popcnt", "avx2".
const char* NameOf(TInstructionSet set);
