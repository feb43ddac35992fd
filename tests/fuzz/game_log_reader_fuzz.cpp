// Any bytes as a game log, given to the reader in pieces of any size: it either reads a course a
// game could have left or says why not, and never crashes, leaks or hangs.
#include <cstddef>
#include <cstdint>

#include "course_error.h"
#include "fuzz_pieces.h"
#include "game_log_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TGameLogReader reader("Kvadrel.txt");
    try {
        FeedInPieces(data, size, [&](std::span<const char> piece) { reader.Feed(piece); });
        CheckCourse(reader.Finish());
    } catch (const TCourseError&) {
    }
    return 0;
}
