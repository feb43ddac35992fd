#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The course of a recorded game, read back from its move log or its exported game log for the
// course picture: the coins after each logged move, and the stake the game began with.

// Values left as they come: a course is read straight into its counts, which need no zeros
// first.
template <class T>
struct TUninitialized : std::allocator<T> {
    TUninitialized() = default;
    template <class U>
    TUninitialized(const TUninitialized<U>&) {}  // NOLINT: as std::allocator converts
    template <class U>
    void construct(U* at) {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Arguments>
    void construct(U* at, Arguments&&... arguments) {
        ::new (static_cast<void*>(at)) U(std::forward<Arguments>(arguments)...);
    }
};
using TCounts = std::vector<std::int32_t, TUninitialized<std::int32_t>>;

struct TRecordedCourse {
    TCounts counts;  // after moves 1, 2, ...: never empty
    std::int32_t stake = 0;
};

// Reads the course in `path`, a move log or a game log, told apart by their content; `name` is
// the file as the player knows it. Reads no more than the longest of either holds, and the file
// only while this runs. A file replaced meanwhile is read as it was when opened; one written to
// meanwhile is TCourseError of kind kChanging. Every other failure is TCourseError too.
TRecordedCourse ReadRecordedCourse(const std::filesystem::path& path, const std::string& name);

// Throws TCourseError where the folder `folder`, named `name` in the message, cannot be found (as
// os::FindFolder finds it) or listed: no game in it can be found then, nor its changes followed.
void CheckReadableFolder(const std::filesystem::path& folder, const std::string& name);
