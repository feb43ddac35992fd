#include "application.h"

#include <QMessageBox>
#include <exception>

namespace {

void ShowError(const QString& message) {
    QMessageBox box(QMessageBox::Critical, kApplicationTitle, message, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

}  // namespace

bool TApplication::notify(QObject* receiver, QEvent* event) {
    // An exception must not cross the event loop: Qt would end the program.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowError(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowError("Unexpected error");
    }
    return true;
}
