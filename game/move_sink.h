#pragma once

#include <cstdint>
#include <span>

// Receives the coin count after each logged move, in move order. The walk hands the counts
// over in blocks, so the cost of the call is shared by thousands of moves.
class TMoveSink {
public:
    virtual ~TMoveSink() = default;
    virtual void Take(std::span<const std::int32_t> coinCounts) = 0;
};
