#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// Eight xoshiro256++ generators stepped together; one step gives eight words, lane k's output
// at position k.
namespace xoshiro_lanes {

inline constexpr std::size_t kLanes = 8;

// Each lane's four state words: element [i][k] is word i of lane k.
using TStates = std::array<std::array<std::uint64_t, kLanes>, 4>;

// Fills `words` (a multiple of kLanes long) with the next steps' outputs, in vector registers
// where the compiler offers them.
void Fill(TStates& states, std::span<std::uint64_t> words);

// The same outputs, one lane at a time.
void FillLaneByLane(TStates& states, std::span<std::uint64_t> words);

// Sets lane `to` to lane `from` advanced by 2^128 steps.
void Jump(TStates& states, std::size_t from, std::size_t to);

}  // namespace xoshiro_lanes
