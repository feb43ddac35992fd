// Renders the game's window after one game to a PNG: window_picture OUTPUT.png.
// It plays in a temporary folder, so that no file of the player's is touched.
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <cstdio>

#include "application.h"
#include "form1.h"
#include "random_source.h"
#include "temporary_folder.h"

namespace {

void Type(QWidget* widget, Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &press);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_picture OUTPUT.png\n");
        return 2;
    }
    RandomSource() = TRandomSource(2026);  // the same picture every time
    TApplication application(argc, argv);
    const QString output = QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[1]));
    const TTemporaryFolder folder;

    TForm1 form;
    Form1 = &form;
    form.show();
    form.FormActivate();
    Type(form.Edit1, Qt::Key_1, "1");
    Type(form.Edit1, Qt::Key_Return, "\r");
    return form.grab().save(output) ? 0 : 1;
}
