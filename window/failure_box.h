#pragma once

#include <QString>
#include <exception>

// Shows a failure's message in a modal box, the way the game reports every failure.
void ShowFailure(const QString& message);

// Runs an event handler. A failure ends it where it happens, its message is shown, and the
// program goes on. Handlers catch here, at their own entry, rather than let an exception pass
// through Qt's event dispatch, which does not clean up after it.
template <class Handler>
void ReportFailures(Handler&& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowFailure(QString::fromUtf8(error.what()));
    }
}
