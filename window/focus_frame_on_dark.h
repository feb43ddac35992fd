#pragma once

#include <QObject>

class QWidget;

// Draws the game's focus frame (DrawFocusFrame) over a standard control's own while it has the
// focus, where the window is dark: Fusion draws its ring in a darker tint of the highlight,
// which on a dark window falls to 1.1:1 (qt6ct's "darker") or 2.4:1 (Adwaita's dark), and the
// focus in the digit box goes unseen. On a light window the style's own ring stands out, and
// the control looks as the game has always shown it.
class TFocusFrameOnDark : public QObject {
public:
    // Watches `control`'s painting for as long as it lives.
    explicit TFocusFrameOnDark(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
