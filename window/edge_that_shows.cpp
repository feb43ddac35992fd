#include "edge_that_shows.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <array>

#include "readable_colors.h"

namespace {

// The frame's lines lie within this many pixels of each side.
constexpr int kFrameReach = 3;

// The pixel of `image` that stands out most from `window` on the way in from (x, y) by (dx, dy).
QColor MostVisible(const QImage& image, int x, int y, int dx, int dy, const QColor& window) {
    QColor most = window;
    for (int step = 0; step < kFrameReach; ++step) {
        const QColor pixel = image.pixelColor(x + dx * step, y + dy * step);
        if (ContrastRatio(pixel, window) > ContrastRatio(most, window)) most = pixel;
    }
    return most;
}

}  // namespace

TEdgeThatShows::TEdgeThatShows(QWidget* box) : QObject(box) { box->installEventFilter(this); }

void TEdgeThatShows::LookAt(QWidget& box) {
    const QColor window = box.palette().color(QPalette::Window);
    looking_ = true;  // the box paints itself for the picture as it does on the screen
    const QImage image = box.grab().toImage();
    looking_ = false;
    const int w = image.width();
    const int h = image.height();
    if (w < 2 * kFrameReach || h < 2 * kFrameReach) return;
    const std::array sides = {MostVisible(image, w / 2, 0, 0, 1, window),
                              MostVisible(image, w / 2, h - 1, 0, -1, window),
                              MostVisible(image, 0, h / 2, 1, 0, window),
                              MostVisible(image, w - 1, h / 2, -1, 0, window)};
    edge_ = sides[0];
    faintest_ = 21;
    for (const QColor& side : sides) faintest_ = std::min(faintest_, ContrastRatio(side, window));
    seen_ = true;
}

bool TEdgeThatShows::eventFilter(QObject* watched, QEvent* event) {
    auto* box = static_cast<QWidget*>(watched);
    if (looking_) return false;
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::FocusOut:
        case QEvent::PaletteChange:
        case QEvent::StyleChange:
        case QEvent::Resize:
            if (box->hasFocus()) {
                seen_ = false;  // looked at once the focus is gone
            } else {
                LookAt(*box);
            }
            return false;
        case QEvent::Paint:
            break;
        default:
            return false;
    }
    if (box->hasFocus() || !seen_ || faintest_ >= kMarkContrast) return false;
    watched->event(event);  // the box paints itself first, and the edge goes over the style's
    QPainter painter(box);
    painter.setPen(QPen(EdgeColor(edge_, box->palette()), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box->rect().adjusted(0, 0, -1, -1));
    return true;
}
