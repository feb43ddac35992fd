/*
 * Gathers a move log's bytes directly in the storage of its counts, then hands them over as a
 * checked course. Bytes arrive either through Room(), filled by the caller and reported to Took(),
 * or through Feed(), which does both. Finish() comes last, since it moves the counts out.
 */
#include "move_log_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "course_error.h"
#include "course_rules.h"
#include "record_format.h"

namespace {

constexpr std::size_t kMostRecords = kMaxMoveLogBytes / kRecordSize;
// Room for one record beyond the most, whose first byte tells a log too long.
constexpr std::size_t kRoomRecords = kMostRecords + 1;
// The least room made at a time where the length was not known, which then doubles.
constexpr std::size_t kLeastGrowth = 1024;

}  // namespace

TMoveLogReader::TMoveLogReader(std::string name, std::uint64_t expectedBytes)
    : name_(std::move(name)) {
    // One record more than expected, so 400 bytes reserve 101 records and room remains after the
    // last byte.
    const std::uint64_t records = std::min<std::uint64_t>(kRoomRecords, expectedBytes / 4 + 1);
    counts_.reserve(static_cast<std::size_t>(records));
}

std::span<char> TMoveLogReader::Room() {
    // Rounded up: 5 bytes occupy 2 records, and the next room starts at byte 5.
    const std::size_t used = (bytes_ + kRecordSize - 1) / kRecordSize;
    if (counts_.size() == used) {
        // Capacity already reserved is used up first, without reallocating; after that 3000
        // records grow by 3000.
        const std::size_t more =
            counts_.capacity() > used ? counts_.capacity() - used : std::max(used, kLeastGrowth);
        counts_.resize(std::min(kRoomRecords, used + more));
    }
    char* const start = reinterpret_cast<char*>(counts_.data());
    return {start + bytes_, counts_.size() * kRecordSize - bytes_};
}

void TMoveLogReader::Took(std::size_t bytes) {
    bytes_ += bytes;
    if (bytes_ > kMaxMoveLogBytes) course_error::TooManyMoves(name_);
}

void TMoveLogReader::Feed(std::span<const char> bytes) {
    while (!bytes.empty()) {
        const std::span<char> room = Room();
        const std::size_t taken = std::min(room.size(), bytes.size());
        std::memcpy(room.data(), bytes.data(), taken);
        Took(taken);
        bytes = bytes.subspan(taken);
    }
}

TRecordedCourse TMoveLogReader::Finish() {
    if (bytes_ == 0) course_error::Empty(name_);
    if (bytes_ % kRecordSize != 0) course_error::NotWholeRecords(name_, bytes_);
    // Drops the unfilled room, whose zeros would otherwise pass for counts.
    counts_.resize(bytes_ / kRecordSize);
    if constexpr (std::endian::native != std::endian::little) {
        for (std::int32_t& count : counts_) count = DecodeRecord(reinterpret_cast<char*>(&count));
    }
    TRecordedCourse course;
    // Needs the counts before they are moved away.
    course.stake = CheckedStake(counts_, name_);
    course.counts = std::move(counts_);
    return course;
}
