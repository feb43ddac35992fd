#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "another_copy.h"

// The system's part of TAnotherCopy: another_copy_posix.cpp and another_copy_windows.cpp.

// The option that makes the test program a copy: OPTION ROLE [ARGUMENT].
inline constexpr std::string_view kCopyOption = "--as-another-copy";

// Starts this program again with that option, its standard input and output piped to us.
std::unique_ptr<TAnotherCopy::TProcess, TAnotherCopy::TProcessEnd> StartCopy(
    std::string_view role, std::string_view argument);
bool IsRunning(TAnotherCopy::TProcess& copy);
// What the copy wrote, at most `size` bytes, waiting for some; 0 once it closed its end.
std::size_t ReadSome(TAnotherCopy::TProcess& copy, char* bytes, std::size_t size);
void WriteAll(TAnotherCopy::TProcess& copy, std::string_view bytes);
void KillCopy(TAnotherCopy::TProcess& copy);
// Its exit status as TAnotherCopy::Wait() gives it; again the same after it ended.
int WaitForCopy(TAnotherCopy::TProcess& copy);

// In a copy: its standard streams carry bytes as they are (Windows' C runtime would turn LF
// into CR LF).
void UseBinaryStandardStreams();
