/*
 * Blocks the caller in a nested event loop until the box is closed.
 */
#include "failure_box.h"

#include <QApplication>
#include <QMessageBox>

#include "application.h"

void ShowFailure(const QString& message) {
    QMessageBox box(QMessageBox::Critical, kApplicationTitle, message, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}
