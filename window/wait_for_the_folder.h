#pragma once

#include <optional>

#include "folder_lock.h"
#include "wait_cursor.h"

// The lock on the game's folder for one of the window's handlers. While another copy of the
// game holds it, the window goes on painting itself under the wait cursor; the player's input
// waits, as it does while a game is played.
class TWaitForTheFolder {
public:
    TWaitForTheFolder();

private:
    void WhileWaiting();

    std::optional<TWaitCursor> waitCursor_;  // shown only while another copy holds the lock
    TFolderLock lock_;
};
