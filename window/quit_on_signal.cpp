#include "quit_on_signal.h"

#ifdef _WIN32

// Windows ends a program at a logout through its windows, which Qt closes in turn.
void QuitOnSignals() {}

#else

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>

namespace {

int wakeUp[2] = {-1, -1};  // the signal writes to [1], the event loop reads [0]

extern "C" void WakeTheEventLoop(int) {
    const int savedErrno = errno;  // the interrupted code may be about to read it
    [[maybe_unused]] const ssize_t ignored = write(wakeUp[1], "!", 1);
    errno = savedErrno;
}

}  // namespace

void QuitOnSignals() {
    if (pipe2(wakeUp, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier =
        new QSocketNotifier(wakeUp[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [] { QCoreApplication::quit(); });
    struct sigaction action = {};
    action.sa_handler = WakeTheEventLoop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // a write, sync or wait under way goes on
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

#endif
