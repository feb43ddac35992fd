#pragma once

#include <cstdint>

// What tells one version of a file from another: where it is on which device, its length and
// when it was last written. A file replaced or written to since has another.
struct TFileIdentity {
    std::uint64_t device = 0;
    std::uint64_t file = 0;
    std::uint64_t size = 0;
    std::int64_t writtenAt = 0;  // nanoseconds, or as fine as the system keeps it

    friend bool operator==(const TFileIdentity&, const TFileIdentity&) = default;
};
