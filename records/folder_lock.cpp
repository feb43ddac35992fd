#include "folder_lock.h"

#include <stdexcept>
#include <thread>

#include "file_replacement.h"
#include "game_log.h"
#include "move_log.h"
#include "total_file.h"

namespace {

using TClock = std::chrono::steady_clock;

// How often a waiting copy looks again: often enough that it finds the lock in a copy's pause
// between two games, seldom enough that waiting costs next to nothing.
constexpr std::chrono::milliseconds kRetryPause{2};

void Pause(const std::function<void()>& whileWaiting) {
    if (whileWaiting) whileWaiting();
    std::this_thread::sleep_for(kRetryPause);
}

void RemoveWhatKilledSavesLeft() {
    RemoveLeftoverTemporaryFiles({TotalFileName, MoveLogFileName, GameLogFileName});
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
        switch (lock_.TryToTake()) {
            case os::TFolderLockHandle::TTry::kTaken:
                lock_.SayWaiting(false);
                RemoveWhatKilledSavesLeft();
                return;
            case os::TFolderLockHandle::TTry::kNoLocksHere:
                // Leftovers are told from saves under way by their marks, lock or none.
                lock_.SayWaiting(false);
                RemoveWhatKilledSavesLeft();
                return;
            case os::TFolderLockHandle::TTry::kHeld:
                break;
        }
        if (TClock::now() >= deadline) throw std::runtime_error(kFolderLockBusy);
        Pause(whileWaiting);
    }
}
