#pragma once

#include <QWidget>

// What the window tells a screen reader when a game ends, as a status line that is only heard:
// a notification, shown anew with each text, which screen readers speak as it appears. It has
// no size and takes neither the focus nor the mouse.
class TAnnouncement : public QWidget {
    // A class name of its own, which screen readers are told of (accessibility.h).
    Q_OBJECT

public:
    explicit TAnnouncement(QWidget* parent);

    void Announce(const QString& text);
};
