#pragma once

#include <filesystem>
#include <vector>

// The program's arguments after its name, as paths: on Windows as the system has them in
// UTF-16, which the C library's `argv` gives only in the system's ANSI code page.
std::vector<std::filesystem::path> ProgramArguments(int argc, char* argv[]);
