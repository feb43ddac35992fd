#pragma once

#include <QApplication>

// The application object. Should an exception reach the event loop after all, it is shown
// like any other failure instead of ending the program.
class TApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override;
};

// The title of the game's message boxes.
inline constexpr const char* kApplicationTitle = "Бросвель";
