#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

// A system call the game is about to make on one of its names: the moment a test holds it at,
// between the game's look at the name and what it does with it, to act there first.
struct THeldCall {
    enum class TKind {
        kOpening,     // opening the name, not creating it
        kRenamingTo,  // renaming a file to the name
    };
    TKind kind;
    std::string name;  // the last name of the path the call is given
    int count = 1;     // the count-th such call
};

// What a run with a call held gave.
struct THeldRun {
    std::string message;  // what the body threw, "" when nothing
    bool held = false;    // whether the call came, and the test acted before it was made
};

// Runs `body` in a child process as `user`, and holds the call `held` there until `act` has
// run in this process: then the call is made, as the child asked. With `refuseNewFiles`, every
// file the child would create fails with EACCES instead, as in a folder that takes no new file.
// Only the kernel's seccomp can hold a call, and only an administrator lend a process to
// another user: otherwise, or under an emulator of another processor, there is no answer, and
// the caller skips.
std::optional<THeldRun> RunWithACallHeld(uid_t user, const THeldCall& held, bool refuseNewFiles,
                                         const std::function<void()>& act,
                                         const std::function<void()>& body);
