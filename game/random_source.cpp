/*
 * Spreads one seed over eight lanes and serves their output in blocks; the shared source is made
 * on first use.
 */
#include "random_source.h"

#include <chrono>

namespace {

// The generator's authors' way of turning one seed into a state.
std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
}

}  // namespace

TRandomSource::TRandomSource(std::uint64_t seed) {
    // Each call advances `seed` itself, so the words of lane 0 differ.
    for (auto& word : lanes_) word[0] = SplitMix64(seed);
    // Lane k is made from lane k - 1, so the lanes must be filled in rising order.
    for (std::size_t k = 1; k < xoshiro_lanes::kLanes; ++k) xoshiro_lanes::Jump(lanes_, k - 1, k);
}

void TRandomSource::Refill() {
    xoshiro_lanes::Fill(BestInstructionSet(), lanes_, block_);
    next_ = 0;
}

TRandomSource& RandomSource() {
    static TRandomSource source(0);
    return source;
}

void SeedRandomSourceFromClock() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    // Replaces the lanes and drops any words left in the block.
    RandomSource() = TRandomSource(static_cast<std::uint64_t>(ticks));
}
