#include "edge_that_shows.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

#include "readable_colors.h"

namespace {

// The style's own edge of an unfocused `box`, as it draws it on the window: the colour along
// the middle of its top side that stands out most from the window.
QColor StylesEdge(QWidget& box) {
    const QColor window = box.palette().color(QPalette::Window);
    QImage image(box.size(), QImage::Format_RGB32);
    image.fill(window);
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.state &= ~QStyle::State_HasFocus;
    option.lineWidth = box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box);
    QPainter painter(&image);
    box.style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, &box);
    painter.end();
    QColor edge = window;
    // The frame's lines lie within the frame's width of the box's side.
    for (int y = 0; y <= option.lineWidth && y < image.height(); ++y) {
        const QColor pixel = image.pixelColor(image.width() / 2, y);
        if (ContrastRatio(pixel, window) > ContrastRatio(edge, window)) edge = pixel;
    }
    return edge;
}

}  // namespace

TEdgeThatShows::TEdgeThatShows(QWidget* box) : QObject(box) { box->installEventFilter(this); }

bool TEdgeThatShows::eventFilter(QObject* watched, QEvent* event) {
    auto* box = static_cast<QWidget*>(watched);
    if (event->type() != QEvent::Paint || box->hasFocus()) return false;
    const QColor styles = StylesEdge(*box);
    const QColor edge = EdgeColor(styles, box->palette());
    if (edge == styles) return false;
    watched->event(event);  // the box paints itself first, and the edge goes over the style's
    QPainter painter(box);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box->rect().adjusted(0, 0, -1, -1));
    return true;
}
