/*
 * Runs a test's body or a program under another user's id, which on POSIX takes root; the Windows
 * build can only answer nullopt. A body runs in a forked child that switches user first and then
 * sends the text of what it threw through a pipe. A program goes through setpriv instead, and only
 * its success comes back.
 */
#include "another_user.h"

#ifdef _WIN32

std::optional<std::string> MessageAsAnotherUser(const std::function<void()>&) {
    return std::nullopt;
}

#else

#include <errno.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "child_process.h"
#include "file_test.h"

std::optional<std::string> MessageAsAnotherUser(const std::function<void()>& body) {
    return MessageAsUser(kOtherUser, body);
}

std::optional<std::string> MessageAsUser(uid_t user, const std::function<void()>& body) {
    if (geteuid() != 0) return std::nullopt;
    TPipe message;
    constexpr int kCannotSwitch = 77;
    const pid_t child = StartChild([&] {
        if (!BecomeUser(user)) _exit(kCannotSwitch);
        message.Send(MessageOf(body));
    });
    message.CloseWriting();
    // Read before waiting: a message larger than the pipe holds keeps the child in write until it
    // is read, so waiting first would hang both.
    std::string text = message.ReceiveAll();
    const int status = WaitForChild(child);
    if (status == kCannotSwitch) return std::nullopt;
    if (status != 0) return "the child ended with status " + std::to_string(status);
    return text;
}

bool RunAsUser(uid_t user, const std::vector<std::string>& command) {
    if (geteuid() != 0) return false;
    const std::string id = std::to_string(user);
    std::vector<std::string> words = {"setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups",
                                      "--"};
    words.insert(words.end(), command.begin(), command.end());
    std::vector<char*> arguments;
    // The pointers lead into `words`, so it must not change before the spawn.
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    pid_t child = -1;
    if (posix_spawnp(&child, "setpriv", nullptr, nullptr, arguments.data(), environ) != 0) {
        return false;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

#endif
