#pragma once

// Where the compiler can pick an instruction set when the program starts (GCC and Clang on
// x86-64 ELF systems, through ifunc), hot functions are built several times over and the
// best one the processor runs is chosen then; elsewhere they are built once, as usual.
#if defined(__GNUC__) && defined(__x86_64__) && defined(__ELF__)
#define BROSVEL_TARGET_CLONES(...) __attribute__((target_clones(__VA_ARGS__)))
#else
#define BROSVEL_TARGET_CLONES(...)
#endif

// Makes a helper part of each of its caller's clones, so that it is compiled with the
// clone's instructions too.
#if defined(__GNUC__)
#define BROSVEL_ALWAYS_INLINE [[gnu::always_inline]] inline
#else
#define BROSVEL_ALWAYS_INLINE inline
#endif
