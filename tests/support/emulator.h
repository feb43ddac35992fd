#pragma once

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

// The words that start a program of this processor's where the tests run under an emulator
// (another processor's build under qemu-user, which CTest tells in BROSVEL_TEST_EMULATOR): a
// program the tests start is started through it too. None where the tests run natively.
inline std::vector<std::string> EmulatorWords() {
    const char* emulator = std::getenv("BROSVEL_TEST_EMULATOR");
    std::istringstream words(emulator ? emulator : "");
    std::vector<std::string> result;
    for (std::string word; words >> word;) result.push_back(word);
    return result;
}
