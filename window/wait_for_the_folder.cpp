/*
 * Keeps the window painting while the constructor waits for the lock.
 */
#include "wait_for_the_folder.h"

#include <QCoreApplication>
#include <QEventLoop>

// waitCursor_ is declared before lock_, so the callback can already use it.
TWaitForTheFolder::TWaitForTheFolder() : lock_(kFolderLockWait, [this] { WhileWaiting(); }) {
    waitCursor_.reset();
}

void TWaitForTheFolder::WhileWaiting() {
    if (!waitCursor_) waitCursor_.emplace();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
