/*
 * Runs the body in a forked child that has given up root for another user, and brings its message
 * back through a pipe. The parent reads to the end of the pipe first and then judges the child's
 * status, which decides whether the text counts.
 */
#include "another_user.h"

#ifdef _WIN32

std::optional<std::string> MessageAsAnotherUser(const std::function<void()>&) {
    return std::nullopt;
}

#else

#include <grp.h>
#include <unistd.h>

#include "child_process.h"
#include "file_test.h"

std::optional<std::string> MessageAsAnotherUser(const std::function<void()>& body) {
    if (geteuid() != 0) return std::nullopt;
    TPipe message;
    constexpr int kCannotSwitch = 77;
    const pid_t child = StartChild([&] {
        // The user goes last: after setuid the child has no right left to change its groups.
        if (setgroups(0, nullptr) != 0 || setgid(kOtherUser) != 0 || setuid(kOtherUser) != 0) {
            _exit(kCannotSwitch);
        }
        message.Send(MessageOf(body));
    });
    // While our own writing end is open, ReceiveAll() would never see the end.
    message.CloseWriting();
    std::string text = message.ReceiveAll();
    const int status = WaitForChild(child);
    if (status == kCannotSwitch) return std::nullopt;
    // A child ended by signal 11 is reported as status -11.
    if (status != 0) return "the child ended with status " + std::to_string(status);
    return text;
}

#endif
