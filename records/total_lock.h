#pragma once

#include <chrono>
#include <functional>

// How long a copy of the game waits for another one's game before it gives up. A game takes
// well under a second, even an exported one, so only a copy that has stopped makes it wait.
inline constexpr std::chrono::milliseconds kTotalLockWait{5000};

// The message when the lock cannot be had.
inline constexpr const char* kTotalLockBusy =
    "Файлы игры в этой папке заняты другой её копией. Попробуйте ещё раз.";

// Keeps every other copy of the game in this folder from its files while it lives: the total
// is loaded, changed by a game and saved under it, so that no copy's game is lost to another's
// save. It locks the current folder itself, so it adds no file there. Taking it waits up to
// `wait` for another copy to let go, calling `whileWaiting` every few milliseconds meanwhile
// (the window paints itself there), then throws std::runtime_error with kTotalLockBusy. A copy
// that has just let go lets a waiting one have its turn before it takes the lock again.
// Where the file system keeps no locks, the game goes on without one, as it always did.
//
// Every save of the game's files is made under the lock, so what a killed save left behind
// (its temporary file) can be no other copy's work in progress: the copy that takes the lock
// removes it.
class TTotalLock {
public:
    explicit TTotalLock(std::chrono::milliseconds wait = kTotalLockWait,
                        const std::function<void()>& whileWaiting = {});
    TTotalLock(const TTotalLock&) = delete;
    TTotalLock& operator=(const TTotalLock&) = delete;
    ~TTotalLock();

private:
#ifdef _WIN32
    void* mutex_ = nullptr;
#else
    int folder_ = -1;
#endif
};
