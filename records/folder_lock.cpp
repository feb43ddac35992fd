#include "folder_lock.h"

#include <stdexcept>
#include <thread>

namespace {

using TClock = std::chrono::steady_clock;

// How often a waiting copy looks again: often enough that it finds the lock in a copy's pause
// between two games, seldom enough that waiting costs next to nothing.
constexpr std::chrono::milliseconds kRetryPause{2};

void Pause(const std::function<void()>& whileWaiting) {
    if (whileWaiting) whileWaiting();
    std::this_thread::sleep_for(kRetryPause);
}

}  // namespace

TFolderLock::TFolderLock(std::chrono::milliseconds wait,
                         const std::function<void()>& whileWaiting) {
    const TClock::time_point deadline = TClock::now() + wait;
    // Those already waiting go first. Only they wait for the lock itself, and each takes it in
    // a moment, so this ends; a copy that stopped while it waited holds this one up only until
    // the deadline.
    while (lock_.AnotherSaysWaiting() && TClock::now() < deadline) Pause(whileWaiting);
    lock_.SayWaiting(true);
    for (;;) {
        if (lock_.TryToTake() != os::TFolderLockHandle::TTry::kHeld) {
            // Taken; or there are no locks here, and the game goes on unlocked, as it always did.
            lock_.SayWaiting(false);
            return;
        }
        if (TClock::now() >= deadline) throw std::runtime_error(kFolderLockBusy);
        Pause(whileWaiting);
    }
}
