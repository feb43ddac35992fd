#pragma once

#include <QString>
#include <exception>

// Shows a failure's message in a modal box, the way the game reports every failure.
void ShowFailure(const QString& message);

// The message for a failure that is no std::exception.
inline constexpr const char* kUnexpectedError = "Unexpected error";

// Runs an event handler. A failure ends it where it happens, its message is shown, and the
// program goes on. Every handler and slot catches here, at its own entry, rather than let an
// exception pass through Qt's event dispatch: Qt leaves that undefined, does not clean up after
// it, and where its library has no unwind tables (Debian's armhf, armel and mips64el) the
// program would end.
template <class Handler>
void ReportFailures(Handler&& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowFailure(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowFailure(kUnexpectedError);
    }
}
