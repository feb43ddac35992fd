#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "count_pyramid.h"
#include "recorded_course.h"

// A recorded game as the picture shows it: its counts, the pyramid that gives the range of any
// stretch of them, and where the peak was first reached. Made once and never changed; the
// pyramid refers to the counts, so it stays where it was made.
class TLoadedCourse {
public:
    explicit TLoadedCourse(TRecordedCourse recorded);
    TLoadedCourse(const TLoadedCourse&) = delete;
    TLoadedCourse& operator=(const TLoadedCourse&) = delete;

    std::span<const std::int32_t> Counts() const { return recorded_.counts; }
    std::size_t Size() const { return recorded_.counts.size(); }
    std::int32_t Stake() const { return recorded_.stake; }
    const TCountPyramid& Pyramid() const { return pyramid_; }
    // The count the peak was first reached at, and the peak.
    std::size_t PeakAt() const { return peakAt_; }
    std::int32_t Peak() const { return recorded_.counts[peakAt_]; }
    // Whether the game ended with the coins gone, at the last count.
    bool Ruined() const { return recorded_.counts.back() == 0; }

private:
    TRecordedCourse recorded_;
    TCountPyramid pyramid_;
    std::size_t peakAt_ = 0;
};

// Reads the game recorded in `path` (ReadRecordedCourse) and makes it ready to show.
std::shared_ptr<const TLoadedCourse> LoadCourse(const std::filesystem::path& path,
                                                const std::string& name);
