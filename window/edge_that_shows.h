#pragma once

#include <QObject>

class QWidget;

// Draws a text box's edge over the style's own while the box has no focus, where the style's
// fades into the window: Fusion draws it a shade darker than the window, 2.0:1 on the game's
// light grey, 1.2:1 on Adwaita's dark one and none at all on black, and the digit box is lost
// whenever the focus is elsewhere. The edge is drawn in the nearest shade of the style's own
// that stands out by 3:1; where the style's edge stands out already, the box is as the style
// draws it. With the focus, its focus frame shows it (TFocusFrameOnDark).
class TEdgeThatShows : public QObject {
public:
    // Watches `box`'s painting for as long as it lives.
    explicit TEdgeThatShows(QWidget* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
