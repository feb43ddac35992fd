#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

// Runs `body` in a child process, a copy of this one; the child ends when it returns (exit
// status 0) or throws (status 1, the message on standard error).
pid_t StartChild(const std::function<void()>& body);

// Waits for a child: its exit status, or minus the signal that ended it.
int WaitForChild(pid_t child);

// A pipe for a child to tell its parent something.
class TPipe {
public:
    TPipe();
    ~TPipe();
    TPipe(const TPipe&) = delete;
    TPipe& operator=(const TPipe&) = delete;

    void Send(const std::string& bytes);
    // All that was sent until every writer closed its end; call it after closing our own.
    std::string ReceiveAll();
    // Exactly `size` bytes, waiting for them.
    std::string Receive(std::size_t size);
    void CloseWriting();

private:
    int read_ = -1;
    int write_ = -1;
};

// The user the game's tests borrow to see what a player without an administrator's rights
// meets: nobody (MessageAsAnotherUser, another_user.h).
inline constexpr uid_t kOtherUser = 65534;
// A second such user, of no name, for the tests where two meet: the player, who is kOtherUser,
// and another user who plants links and files where the player plays.
inline constexpr uid_t kThirdUser = 65533;

// Makes this process the user `user`, of that user's group and no other: false where it cannot
// (only an administrator can).
bool BecomeUser(uid_t user);
