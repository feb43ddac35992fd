#pragma once

// The walk's loop over quiet blocks for x86-64 processors without AVX2 (the POPCNT build),
// written out by hand.
//
// Eight generators' four state words fill all sixteen 128-bit registers, leaving none for the
// work, and compilers then keep part of the state on the stack and move it to and fro on every
// step. Here six lanes stay in twelve vector registers, two to a register, and the other two in
// eight general ones, where the counting of ones and the loop leave room; the block's words go
// to memory once, for the caller and for POPCNT to read back.

#include <cstddef>
#include <cstdint>

#include "quiet_blocks.h"
#include "xoshiro_lanes.h"

#if BROSVEL_HAS_VARIANTS

namespace quiet_blocks_sse {

// The lanes for the loop below, which loads their state into registers when it starts and
// stores it back when it stops, and the block it stopped at, which it leaves just after the
// state: the loop reaches both through one register.
struct TLanes {
    explicit TLanes(const xoshiro_lanes::TStates& from) : states(from) {}
    void StoreTo(xoshiro_lanes::TStates& to) const { to = states; }

    xoshiro_lanes::TStates states;
    xoshiro_lanes::TBlock block;
};
static_assert(offsetof(TLanes, block) == 256);

// clang-format off
// One step of two lanes, their state words s0 to s3 in four registers, their words stored at
// byte `at` of the block. xoshiro256++: the word is rotl(s0 + s3, 23) + s0.
#define BROSVEL_SSE_LANE_PAIR(s0, s1, s2, s3, at)          \
    "movdqa %%" s0 ", %%xmm12\n\t"                         \
    "paddq %%" s3 ", %%xmm12\n\t"                          \
    "movdqa %%xmm12, %%xmm13\n\t"                          \
    "psllq $23, %%xmm12\n\t"                               \
    "psrlq $41, %%xmm13\n\t"                               \
    "por %%xmm13, %%xmm12\n\t"                             \
    "paddq %%" s0 ", %%xmm12\n\t"                          \
    "movdqu %%xmm12, 256+" at "(%[lanes])\n\t"             \
    "movdqa %%" s1 ", %%xmm12\n\t" /* s1 << 17 */          \
    "psllq $17, %%xmm12\n\t"                               \
    "pxor %%" s0 ", %%" s2 "\n\t"                          \
    "pxor %%" s1 ", %%" s3 "\n\t"                          \
    "pxor %%" s2 ", %%" s1 "\n\t"                          \
    "pxor %%" s3 ", %%" s0 "\n\t"                          \
    "pxor %%xmm12, %%" s2 "\n\t"                           \
    "movdqa %%" s3 ", %%xmm12\n\t" /* s3 = rotl(s3, 45) */ \
    "psllq $45, %%xmm12\n\t"                               \
    "psrlq $19, %%" s3 "\n\t"                              \
    "por %%xmm12, %%" s3 "\n\t"

// One step of a lane in four general registers, its word left in rax and stored at `at`. The
// three-operand lea and imul (s1 << 17) spare two copies.
#define BROSVEL_GENERAL_LANE(s0, s1, s2, s3, at) \
    "leaq (%%" s0 ", %%" s3 "), %%rax\n\t"       \
    "rolq $23, %%rax\n\t"                        \
    "addq %%" s0 ", %%rax\n\t"                   \
    "movq %%rax, 256+" at "(%[lanes])\n\t"       \
    "imulq $131072, %%" s1 ", %%rdx\n\t"         \
    "xorq %%" s0 ", %%" s2 "\n\t"                \
    "xorq %%" s1 ", %%" s3 "\n\t"                \
    "xorq %%" s2 ", %%" s1 "\n\t"                \
    "xorq %%" s3 ", %%" s0 "\n\t"                \
    "xorq %%rdx, %%" s2 "\n\t"                   \
    "rolq $45, %%" s3 "\n\t"

// State word i of lane k is at byte 64 i + 8 k of TStates.
#define BROSVEL_SSE_LOAD_PAIR(s0, s1, s2, s3, at) \
    "movdqu " at "(%[lanes]), %%" s0 "\n\t"       \
    "movdqu 64+" at "(%[lanes]), %%" s1 "\n\t"    \
    "movdqu 128+" at "(%[lanes]), %%" s2 "\n\t"   \
    "movdqu 192+" at "(%[lanes]), %%" s3 "\n\t"
#define BROSVEL_SSE_STORE_PAIR(s0, s1, s2, s3, at) \
    "movdqu %%" s0 ", " at "(%[lanes])\n\t"        \
    "movdqu %%" s1 ", 64+" at "(%[lanes])\n\t"     \
    "movdqu %%" s2 ", 128+" at "(%[lanes])\n\t"    \
    "movdqu %%" s3 ", 192+" at "(%[lanes])\n\t"
#define BROSVEL_GENERAL_LOAD(s0, s1, s2, s3, at) \
    "movq " at "(%[lanes]), %%" s0 "\n\t"        \
    "movq 64+" at "(%[lanes]), %%" s1 "\n\t"     \
    "movq 128+" at "(%[lanes]), %%" s2 "\n\t"    \
    "movq 192+" at "(%[lanes]), %%" s3 "\n\t"
#define BROSVEL_GENERAL_STORE(s0, s1, s2, s3, at) \
    "movq %%" s0 ", " at "(%[lanes])\n\t"         \
    "movq %%" s1 ", 64+" at "(%[lanes])\n\t"      \
    "movq %%" s2 ", 128+" at "(%[lanes])\n\t"     \
    "movq %%" s3 ", 192+" at "(%[lanes])\n\t"

#define BROSVEL_ALL_LANES(PAIR, GENERAL)         \
    PAIR("xmm0", "xmm1", "xmm2", "xmm3", "0")    \
    PAIR("xmm4", "xmm5", "xmm6", "xmm7", "16")   \
    PAIR("xmm8", "xmm9", "xmm10", "xmm11", "32") \
    GENERAL("r8", "r9", "r10", "r11", "48")      \
    GENERAL("r12", "r13", "r14", "r15", "56")

// The block's ones into rdx: the last lane's word is still in rax, the others are read back
// from the block, which starts at byte 256 of TLanes.
#define BROSVEL_ONES_INTO_RDX          \
    "popcntq %%rax, %%rdx\n\t"         \
    "popcntq 256(%[lanes]), %%rax\n\t" \
    "addq %%rax, %%rdx\n\t"            \
    "popcntq 264(%[lanes]), %%rax\n\t" \
    "addq %%rax, %%rdx\n\t"            \
    "popcntq 272(%[lanes]), %%rax\n\t" \
    "addq %%rax, %%rdx\n\t"            \
    "popcntq 280(%[lanes]), %%rax\n\t" \
    "addq %%rax, %%rdx\n\t"            \
    "popcntq 288(%[lanes]), %%rax\n\t" \
    "addq %%rax, %%rdx\n\t"            \
    "popcntq 296(%[lanes]), %%rax\n\t" \
    "addq %%rax, %%rdx\n\t"            \
    "popcntq 304(%[lanes]), %%rax\n\t" \
    "addq %%rax, %%rdx\n\t"

// Takes the block if it is quiet, its ones in rdx. If the player may be ruined in it, it is
// left for the caller (jump to 9); if only a new peak may fall in it, its words are looked at
// (4). The coins are 32-bit: only the low half of their register counts.
#define BROSVEL_TAKE_IF_QUIET_WON_ON_ONES                                             \
    "leal (%q[coins], %%rdx), %%eax\n\t" /* coins + won > lost: coins + ones > 512 */ \
    "cmpl $512, %%eax\n\t"                                                            \
    "jle 9f\n\t"                                                                      \
    "cmpl %[maxCoins], %%eax\n\t" /* coins + won <= maxCoins */                       \
    "jg 4f\n\t"                                                                       \
    "leal -512(%%rax, %%rdx), %[coins]\n\t" /* coins += ones - (512 - ones) */
#define BROSVEL_TAKE_IF_QUIET_LOST_ON_ONES                             \
    "cmpl %%edx, %[coins]\n\t" /* coins > lost = ones */               \
    "jle 9f\n\t"                                                       \
    "leal 512(%q[coins]), %%eax\n\t"                                   \
    "subl %%edx, %%eax\n\t"                                            \
    "cmpl %[maxCoins], %%eax\n\t" /* coins + 512 - ones <= maxCoins */ \
    "jg 4f\n\t"                                                        \
    "subl %%edx, %%eax\n\t"                                            \
    "movl %%eax, %[coins]\n\t"

// A block in which a peak may fall by its sum is taken all the same where no word of it can
// pass the peak by its own count, from the coins the words before it leave (in eax): most such
// blocks, which would otherwise leave the loop. A word that can pass it leaves the block, whole,
// for the caller.
#define BROSVEL_WORD_CANNOT_PASS_WON_ON_ONES(at)       \
    "popcntq 256+" at "(%[lanes]), %%rdx\n\t"          \
    "leaq (%%rax, %%rdx), %%rdx\n\t" /* coins + won */ \
    "cmpl %[maxCoins], %%edx\n\t"                      \
    "jg 9f\n\t"                                        \
    "negl %%eax\n\t"                                   \
    "leal -64(%%rax, %%rdx, 2), %%eax\n\t" /* 2 (coins + won) - coins - 64 */
#define BROSVEL_WORD_CANNOT_PASS_LOST_ON_ONES(at)                            \
    "popcntq 256+" at "(%[lanes]), %%rdx\n\t"                                \
    "negq %%rdx\n\t"                                                         \
    "leaq 64(%%rax, %%rdx), %%rdx\n\t" /* coins + won = coins + 64 - ones */ \
    "cmpl %[maxCoins], %%edx\n\t"                                            \
    "jg 9f\n\t"                                                              \
    "negl %%eax\n\t"                                                         \
    "leal -64(%%rax, %%rdx, 2), %%eax\n\t"
#define BROSVEL_NO_WORD_PASSES(WORD)                                                      \
    "movl %[coins], %%eax\n\t"                                                            \
    WORD("0") WORD("8") WORD("16") WORD("24") WORD("32") WORD("40") WORD("48") WORD("56") \
    "movl %%eax, %[coins]\n\t"

// The loop: from the stored state, while blocks are left; the state stored back at the end.
#define BROSVEL_QUIET_LOOP(TAKE_IF_QUIET, WORD_CANNOT_PASS)        \
    BROSVEL_ALL_LANES(BROSVEL_SSE_LOAD_PAIR, BROSVEL_GENERAL_LOAD) \
    "testl %[blocksLeft], %[blocksLeft]\n\t"                       \
    "jz 9f\n"                                                      \
    "1:\n\t"                                                       \
    BROSVEL_ALL_LANES(BROSVEL_SSE_LANE_PAIR, BROSVEL_GENERAL_LANE) \
    BROSVEL_ONES_INTO_RDX                                          \
    TAKE_IF_QUIET                                                  \
    "2:\n\t"                                                       \
    "decl %[blocksLeft]\n\t"                                       \
    "jnz 1b\n\t"                                                   \
    "jmp 9f\n"                                                     \
    "4:\n\t"                                                       \
    BROSVEL_NO_WORD_PASSES(WORD_CANNOT_PASS)                       \
    "jmp 2b\n"                                                     \
    "9:\n\t"                                                       \
    BROSVEL_ALL_LANES(BROSVEL_SSE_STORE_PAIR, BROSVEL_GENERAL_STORE)

// Plain locals, in registers or on the frame, so that a build without optimization finds
// registers for them all.
#define BROSVEL_QUIET_OPERANDS                                                            \
    : [coins] "+r"(coins), [blocksLeft] "+r"(blocksLeft)                                  \
    : [lanes] "r"(&lanes), [maxCoins] "rm"(maxCoins)                                      \
    : "rax", "rdx", "r8", "r9", "r10", "r11", "r12", "r13", "r14", "r15", "xmm0", "xmm1", \
      "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8", "xmm9", "xmm10", "xmm11",   \
      "xmm12", "xmm13", "cc", "memory"
// clang-format on

}  // namespace quiet_blocks_sse

// The quiet blocks' loop for these lanes (quiet_blocks.h has the general form).
template <bool LostOnOnes>
BROSVEL_ALWAYS_INLINE bool StepPastQuietBlocks(quiet_blocks_sse::TLanes& lanes, TQuietRun& run,
                                               xoshiro_lanes::TBlock& block) {
    const std::int32_t blocks =
        run.moves > run.lastStart ? 0 : (run.lastStart - run.moves) / kBlockMoves + 1;
    std::int32_t blocksLeft = blocks;
    std::int32_t coins = run.coins;
    const std::int32_t maxCoins = run.maxCoins;
    if constexpr (LostOnOnes) {
        asm(BROSVEL_QUIET_LOOP(BROSVEL_TAKE_IF_QUIET_LOST_ON_ONES,
                               BROSVEL_WORD_CANNOT_PASS_LOST_ON_ONES) BROSVEL_QUIET_OPERANDS);
    } else {
        asm(BROSVEL_QUIET_LOOP(BROSVEL_TAKE_IF_QUIET_WON_ON_ONES,
                               BROSVEL_WORD_CANNOT_PASS_WON_ON_ONES) BROSVEL_QUIET_OPERANDS);
    }
    run.coins = coins;
    run.moves += (blocks - blocksLeft) * kBlockMoves;
    if (blocksLeft == 0) return false;
    block = lanes.block;
    return true;
}

#endif
