#pragma once

#include <cstdint>

// What tells one version of a file from another: where it is on which device, when it was made,
// its length and when it was last written. A file replaced or written to since has another.
struct TFileIdentity {
    std::uint64_t device = 0;
    std::uint64_t file = 0;
    std::uint64_t size = 0;
    std::int64_t writtenAt = 0;  // nanoseconds, or as fine as the system keeps it
    // A file's number on its device may be another's once it has gone: the time it was made
    // tells the two apart, where the file system keeps one (0 where it does not, or where it
    // is not looked at).
    std::int64_t madeAt = 0;

    friend bool operator==(const TFileIdentity&, const TFileIdentity&) = default;
};
