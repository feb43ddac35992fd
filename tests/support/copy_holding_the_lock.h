#pragma once

#include "total_lock.h"

#ifdef _WIN32
#include <future>
#include <thread>
#else
#include <sys/types.h>

#include "child_process.h"
#endif

// Another copy of the game that holds the lock on this folder's files from its construction
// until Release(). On POSIX a real process; on Windows, where the lock is a mutex that a
// thread owns, a thread of this process stands for it, as the lock cannot tell them apart.
class TCopyHoldingTheLock {
public:
#ifdef _WIN32
    TCopyHoldingTheLock()
        : copy_([this] {
              const TTotalLock lock;
              locked_.set_value();
              release_.get_future().wait();
          }) {
        locked_.get_future().wait();
    }
    ~TCopyHoldingTheLock() {
        if (copy_.joinable()) Release();
    }

    // Lets go of the lock; the copy's exit status.
    int Release() {
        release_.set_value();
        copy_.join();
        return 0;
    }

private:
    std::promise<void> locked_;
    std::promise<void> release_;
    std::thread copy_;
#else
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
#endif
};
