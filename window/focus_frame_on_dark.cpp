/*
 * Lets a focused control on a dark window paint itself from inside an event filter, then draws a
 * frame on top.
 */
#include "focus_frame_on_dark.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

#include "readable_colors.h"

TFocusFrameOnDark::TFocusFrameOnDark(QWidget* control) : QObject(control) {
    control->installEventFilter(this);
}

bool TFocusFrameOnDark::eventFilter(QObject* watched, QEvent* event) {
    auto* control = static_cast<QWidget*>(watched);
    if (event->type() != QEvent::Paint || !control->hasFocus() ||
        !IsDark(control->palette().color(QPalette::Window))) {
        return false;
    }
    watched->event(event);  // the control paints itself first, and the frame goes over its edge
    QPainter painter(control);
    DrawFocusFrame(painter, control->palette(), control->rect());
    // True keeps Qt from delivering the paint event a second time, which would paint over the
    // frame.
    return true;
}
