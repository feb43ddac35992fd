#pragma once

#include <chrono>
#include <functional>

#include "system_files.h"

// How long a copy of the game waits for another one's game before it gives up. A game takes
// well under a second, even an exported one, so only a copy that has stopped makes it wait.
inline constexpr std::chrono::milliseconds kFolderLockWait{5000};

// The message when the lock cannot be had.
inline constexpr const char* kFolderLockBusy =
    "Файлы игры в этой папке заняты другой её копией. Попробуйте ещё раз.";

// Keeps every other copy of the game in this folder from its three files while it lives: the
// total is loaded, changed by a game and saved under it, so that no copy's game is lost to
// another's save, and a game is recorded and exported under it. It locks the current folder
// itself, so it adds no file there. Taking it waits up to `wait` for another copy to let go,
// calling `whileWaiting` every few milliseconds meanwhile (the window paints itself there),
// then throws std::runtime_error with kFolderLockBusy. Copies take turns: one that comes for
// the lock lets those already waiting for it go first, so a copy that let go and plays again
// at once never takes it back from one that waits. Where the file system keeps no locks, the
// game goes on without one, as it always did. It knows nothing of the files it guards.
class TFolderLock {
public:
    explicit TFolderLock(std::chrono::milliseconds wait = kFolderLockWait,
                         const std::function<void()>& whileWaiting = {});
    TFolderLock(const TFolderLock&) = delete;
    TFolderLock& operator=(const TFolderLock&) = delete;

private:
    os::TFolderLockHandle lock_;
};
