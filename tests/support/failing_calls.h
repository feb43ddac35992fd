#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Runs `body` in a child process in which the system calls numbered `calls` (SYS_fchmod, ...)
// fail with `errorCode` without being made, as on a file system that cannot do them; gives
// what `body` threw ("" when nothing). Linux only, through a seccomp filter; where none can be
// set (under an emulator of another processor, whose calls are not the kernel's), nothing.
std::optional<std::string> MessageWithCallsFailing(const std::vector<long>& calls, int errorCode,
                                                   const std::function<void()>& body);

// The same, where opening a folder to read it (openat with O_DIRECTORY, without O_PATH) fails
// with `errorCode`: as a folder whose sync after a rename fails, which opens it first.
std::optional<std::string> MessageWithFoldersUnopenable(int errorCode,
                                                        const std::function<void()>& body);
