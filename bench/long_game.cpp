// long_game FOLDER: plays the longest recorded game in FOLDER, as the game records and exports
// it (long_game.h), for the course program to show.
#include "long_game.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: long_game FOLDER\n", stderr);
        return 2;
    }
    std::error_code error;
    std::filesystem::current_path(argv[1], error);
    if (error) {
        std::fprintf(stderr, "long_game: %s: %s\n", argv[1], error.message().c_str());
        return 1;
    }
    try {
        RecordALongGame();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "long_game: %s\n", failure.what());
        return 1;
    }
    return 0;
}
