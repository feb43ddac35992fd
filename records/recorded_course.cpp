#include "recorded_course.h"

#include <array>
#include <cstddef>

#include "course_error.h"
#include "course_system_error.h"
#include "game_log_reader.h"
#include "move_log_reader.h"
#include "read_only_file.h"
#include "record_format.h"
#include "system_files.h"

namespace {

// The first bytes of a game log are text, and a move log's first record, a count below 2^24,
// has a zero byte among them.
bool LooksLikeText(std::span<const char> head) {
    for (const char byte : head) {
        if (byte == '\0') return false;
    }
    return true;
}

// Reads the rest of `file` through `reader`, a piece at a time.
template <class Reader>
void ReadThrough(TReadOnlyFile& file, Reader& reader) {
    constexpr std::size_t kPiece = 1 << 20;  // few calls, and the piece still in the cache
    if constexpr (std::is_same_v<Reader, TMoveLogReader>) {
        for (;;) {
            const std::span<char> room = reader.Room();
            const std::size_t read = file.Read(room.first(std::min(room.size(), kPiece)));
            if (read == 0) return;
            reader.Took(read);
        }
    } else {
        const auto piece = std::make_unique_for_overwrite<char[]>(kPiece);
        while (const std::size_t read = file.Read({piece.get(), kPiece})) {
            reader.Feed({piece.get(), read});
        }
    }
}

template <class Reader>
TRecordedCourse ReadAs(TReadOnlyFile& file, std::span<const char> head, std::uint64_t length,
                       std::uint64_t most) {
    if (length > most) {
        if constexpr (std::is_same_v<Reader, TMoveLogReader>)
            course_error::TooManyMoves(file.Name());
        course_error::TooLong(file.Name(), length);
    }
    Reader reader(file.Name(), length);
    reader.Feed(head);
    ReadThrough(file, reader);
    return reader.Finish();
}

}  // namespace

TRecordedCourse ReadRecordedCourse(const std::filesystem::path& path, const std::string& name) {
    TReadOnlyFile file(path, name);
    const TFileIdentity opened = file.Identity();
    std::array<char, kRecordSize> head{};
    const std::span<const char> headRead(head.data(), file.Read(head));
    if (headRead.empty()) course_error::Empty(name);
    TRecordedCourse course =
        LooksLikeText(headRead)
            ? ReadAs<TGameLogReader>(file, headRead, opened.size, kMaxGameLogBytes)
            : ReadAs<TMoveLogReader>(file, headRead, opened.size, kMaxMoveLogBytes);
    // The game replaces its logs by renaming, which leaves this file as it was; a folder that
    // allows no renaming has them written in place, and then what was read may be half of one.
    if (file.Identity() != opened) course_error::Changing(name);
    return course;
}

void CheckReadableFolder(const std::filesystem::path& folder, const std::string& name) {
    const os::TResult<os::TFolder> found = os::FindFolder(os::Utf8(folder));
    if (found.error) course_error::OfFolder(name, found.error);
    const os::TResult<std::vector<std::string>> names = os::NamesIn(found.value);
    if (names.error) course_error::OfFolder(name, names.error);
}
