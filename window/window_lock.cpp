/*
 * Goes on painting the window while the constructor waits for the lock.
 */
#include "window_lock.h"

#include <QCoreApplication>
#include <QEventLoop>

TWindowLock::TWindowLock() : lock_(kTotalLockWait, [this] { WhileWaiting(); }) {
    waitCursor_.reset();
}

void TWindowLock::WhileWaiting() {
    if (!waitCursor_) waitCursor_.emplace();
    // Clicks and keys stay queued meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
