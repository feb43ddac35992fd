#include "another_user.h"

#ifdef _WIN32

std::optional<std::string> MessageAsAnotherUser(const std::function<void()>&) {
    return std::nullopt;
}

#else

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
    std::string text = message.ReceiveAll();
    const int status = WaitForChild(child);
    if (status == kCannotSwitch) return std::nullopt;
    if (status != 0) return "the child ended with status " + std::to_string(status);
    return text;
}

#endif
