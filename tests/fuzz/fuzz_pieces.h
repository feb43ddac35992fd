#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "recorded_course.h"

// The input's first byte tells the size of the pieces the rest is fed in, 1 to 256 bytes, so
// that the fuzzer cuts lines and records at every place.
template <class Feed>
void FeedInPieces(const std::uint8_t* data, std::size_t size, Feed&& feed) {
    if (size == 0) return;
    const std::size_t piece = std::size_t{data[0]} + 1;
    const auto* bytes = reinterpret_cast<const char*>(data + 1);
    for (std::size_t at = 0; at < size - 1; at += piece) {
        feed(std::span<const char>(bytes + at, std::min(piece, size - 1 - at)));
    }
}

// What a course read must be: counts a game could leave, from the stake told.
inline void CheckCourse(const TRecordedCourse& course) {
    if (course.counts.empty() || course.counts.size() > 10'000'000) std::abort();
    const std::int64_t first = course.counts[0];
    if (first != course.stake - 1 && first != course.stake + 1) std::abort();
    for (std::size_t i = 1; i < course.counts.size(); ++i) {
        const std::int64_t step = std::int64_t{course.counts[i]} - course.counts[i - 1];
        if (course.counts[i - 1] <= 0 || (step != 1 && step != -1)) std::abort();
    }
}
