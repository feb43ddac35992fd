#pragma once

#include <QApplication>

// The application object. Should an exception reach the event loop after all (every handler
// catches its own), it is shown like any other failure instead of ending the program.
class TApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override;
};

// What each of the game's programs, once its application object is made, tells the desktop and
// takes from it: the menu entry its windows belong to, by which shells show the coin and pin
// it, and Qt's own texts in Russian where the locale is Russian.
void JoinTheDesktop(QApplication& application);

// The title of the game's message boxes.
inline constexpr const char* kApplicationTitle = "Бросвель";
