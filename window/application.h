#pragma once

#include <QApplication>

// The application object. It is also the one place where a failure in any event handler is
// shown: the handler is over, the message box tells why, and the program goes on.
class TApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override;
};

// The title of the game's message boxes.
inline constexpr const char* kApplicationTitle = "Бросвель";
