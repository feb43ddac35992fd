#pragma once

#include "another_copy.h"

// Another copy of the game that holds the lock on this folder's files from its construction
// until Release(), or until it is killed.
class TCopyHoldingTheLock {
public:
    TCopyHoldingTheLock();

    // Lets go of the lock; the copy's exit status.
    int Release();
    // Kills the copy while it holds the lock; its exit status.
    int Kill();

private:
    TAnotherCopy copy_;
};
