#pragma once

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "emulator.h"

// Starts the game `program` in the current folder with the arguments given, as a process of its
// own (under the tests' emulator, if they run under one).
inline pid_t StartGame(const char* program, std::vector<const char*> arguments = {}) {
    const std::vector<std::string> emulator = EmulatorWords();
    arguments.insert(arguments.begin(), program);
    for (auto word = emulator.rbegin(); word != emulator.rend(); ++word) {
        arguments.insert(arguments.begin(), word->c_str());
    }
    arguments.push_back(nullptr);
    return StartChild([&] {
        execvp(arguments[0], const_cast<char* const*>(arguments.data()));
        throw std::runtime_error("the game did not start");
    });
}

// Waits until the game has started, which it has once its window has loaded the total, for two
// minutes at most, which only a hang takes; whether it has.
inline bool WaitUntilGameStarted() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!std::filesystem::exists("AllSuccess") && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::filesystem::exists("AllSuccess");
}
