#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Receives the coin count after each logged move, in move order. The walk writes the counts
// straight into the sink's own memory, so that each is written once: Room() lends it space for
// at least kLeastRoom counts, and Take(count) hands back the first `count` of that space, filled.
// What Room() lent is the walk's until the next Take().
class TMoveSink {
public:
    static constexpr std::size_t kLeastRoom = 64;  // a word's moves

    virtual ~TMoveSink() = default;
    virtual std::span<std::int32_t> Room() = 0;
    virtual void Take(std::size_t count) = 0;
};
