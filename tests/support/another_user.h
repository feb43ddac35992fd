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

// The same, as the user `user`.
std::optional<std::string> MessageAsUser(uid_t user, const std::function<void()>& body);
#endif
