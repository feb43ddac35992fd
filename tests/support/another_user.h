#pragma once

#include <functional>
#include <optional>
#include <string>

// Runs `body` as another user, one with no rights of the test's own (POSIX: nobody, in a child
// process), and gives what it threw ("" when nothing). Only an administrator can lend a
// process to another user, and Windows not without that user's password: for others there is
// no answer, and the caller skips.
std::optional<std::string> MessageAsAnotherUser(const std::function<void()>& body);

#ifndef _WIN32
#include <sys/types.h>

#include <vector>

// The same, as the user `user`.
std::optional<std::string> MessageAsUser(uid_t user, const std::function<void()>& body);

// Runs the program `command` (found on PATH, with its arguments) as the user `user`, of that
// user's group and no other, in the current folder: started by setpriv, without a copy of this
// process, so that it runs under qemu-user too, where a forked child never runs. Whether it ran
// and ended well; false where this process may not lend itself to another user (only root may).
bool RunAsUser(uid_t user, const std::vector<std::string>& command);
#endif
