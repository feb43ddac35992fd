#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "recorded_course.h"

// The most bytes a move log may hold: 10,000,000 records of 4 bytes.
inline constexpr std::uint64_t kMaxMoveLogBytes = 40'000'000;

// Reads a move log's bytes, given in pieces of any size, into a course. Takes no more than a move
// log may hold: a byte beyond that throws TCourseError at once, as does Finish() for a log that is
// not one a game wrote. Each failure names the file by `name`.
class TMoveLogReader {
public:
    // `expectedBytes`, the file's length, sets the room aside at once.
    explicit TMoveLogReader(std::string name, std::uint64_t expectedBytes = 0);

    // Room for the next bytes, read straight into it, then given by Took(). Never empty.
    std::span<char> Room();
    void Took(std::size_t bytes);
    // Copies the bytes into Room() and Took().
    void Feed(std::span<const char> bytes);

    TRecordedCourse Finish();

private:
    std::string name_;
    TCounts counts_;
    std::size_t bytes_ = 0;
};
