#include "application.h"

#include "failure_box.h"
#include "qt_in_russian.h"

bool TApplication::notify(QObject* receiver, QEvent* event) {
    // Qt would end the program on an exception that crosses its event loop.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowFailure(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowFailure("Unexpected error");
    }
    return true;
}

void JoinTheDesktop(QApplication& application) {
    QGuiApplication::setDesktopFileName("com.example.brosvel");
    SpeakRussianWhereTheLocaleDoes(application);
}
