#pragma once

#include <sys/types.h>

#include "child_process.h"
#include "total_lock.h"

// Another copy of the game, a real process, that holds the lock on this folder's files from
// its construction until Release().
class TCopyHoldingTheLock {
public:
    TCopyHoldingTheLock()
        : copy_(StartChild([this] {
              const TTotalLock lock;
              locked_.Send("!");
              release_.Receive(1);
          })) {
        locked_.Receive(1);
    }

    // Lets go of the lock; the copy's exit status.
    int Release() {
        release_.Send("!");
        return WaitForChild(copy_);
    }

private:
    TPipe locked_;
    TPipe release_;
    pid_t copy_;
};
