#include "application.h"

#include "failure_box.h"
#include "qt_in_russian.h"

// Only a backstop: every handler reports its own failures (ReportFailures), and an exception
// that gets here has passed through Qt's frames, which Qt leaves undefined.
bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowFailure(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowFailure(kUnexpectedError);
    }
    return true;
}

void JoinTheDesktop(QApplication& application) {
    QGuiApplication::setDesktopFileName("com.example.brosvel");
    SpeakRussianWhereTheLocaleDoes(application);
}
