#pragma once

#include <QColor>
#include <QObject>

class QWidget;

// Draws a text box's edge over the style's own while the box has no focus, where the style's
// fades into the window: Fusion draws it a shade darker than the window, 2.0:1 on the game's
// light grey, 1.2:1 on Adwaita's dark one and none at all on black, and the digit box is lost
// whenever the focus is elsewhere. The edge is drawn in the nearest shade of the style's own
// that stands out by 3:1; where the style's edge stands out already on every side, the box is as
// the style draws it. With the focus, its focus frame shows it (TFocusFrameOnDark).
class TEdgeThatShows : public QObject {
public:
    // Watches `box` for as long as it lives.
    explicit TEdgeThatShows(QWidget* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Looks at the box as the style draws it without the focus, as it is shown, loses the
    // focus, or its palette or style change (never while it paints: a widget cannot be drawn
    // inside its own painting).
    void LookAt(QWidget& box);

    // The style's own edge: the colour of its top side, and the contrast of its faintest side
    // against the window; known once the box has been looked at without the focus.
    QColor edge_;
    double faintest_ = 1;
    bool seen_ = false;
    bool looking_ = false;
};
