#include "readable_colors.h"

#include <algorithm>
#include <cmath>

namespace {

// The contrast asked of normal text, and of large text such as the total's.
constexpr double kTextContrast = 4.5;
constexpr double kLargeTextContrast = 3.0;

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& color) {
    return 0.2126 * Linear(color.redF()) + 0.7152 * Linear(color.greenF()) +
           0.0722 * Linear(color.blueF());
}

QColor Blend(const QColor& from, const QColor& to, double share) {
    return QColor::fromRgbF(
        static_cast<float>(from.redF() + (to.redF() - from.redF()) * share),
        static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * share),
        static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * share));
}

// `color`, or the nearest shade of it, toward white on a dark background and toward black on a
// light one, that keeps `contrast` against `background`.
QColor NearestReadable(const QColor& color, const QColor& background, double contrast) {
    const QColor away = IsDark(background) ? QColor(Qt::white) : QColor(Qt::black);
    // A twentieth at a time: the first shade that reads is as near the colour as any.
    constexpr int kSteps = 20;
    for (int step = 0; step < kSteps; ++step) {
        // As the screen shows it, in whole steps of 1/255: a shade just at the contrast may
        // fall below it once rounded.
        const QColor shade(Blend(color, away, static_cast<double>(step) / kSteps).rgb());
        if (ContrastRatio(shade, background) >= contrast) return shade;
    }
    return away;
}

}  // namespace

double ContrastRatio(const QColor& one, const QColor& other) {
    const double lighter = std::max(Luminance(one), Luminance(other));
    const double darker = std::min(Luminance(one), Luminance(other));
    return (lighter + 0.05) / (darker + 0.05);
}

bool IsDark(const QColor& background) {
    return ContrastRatio(Qt::black, background) < kTextContrast;
}

QColor PromptColor(const QPalette& palette) {
    const QColor background = palette.color(QPalette::Window);
    return IsDark(background) ? palette.color(QPalette::WindowText) : QColor(Qt::black);
}

QColor TotalColor(const QPalette& palette) {
    return NearestReadable(Qt::red, palette.color(QPalette::Window), kLargeTextContrast);
}

QColor FocusColor(const QPalette& palette) {
    return NearestReadable(palette.color(QPalette::Highlight), palette.color(QPalette::Window),
                           kMarkContrast);
}

QColor EdgeColor(const QColor& styles, const QPalette& palette) {
    return NearestReadable(styles, palette.color(QPalette::Window), kMarkContrast);
}

void DrawFocusFrame(QPainter& painter, const QPalette& palette, const QRect& frame) {
    painter.save();
    painter.setPen(QPen(FocusColor(palette), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.restore();
}

void OutlineMarkerOnDark(QPainter& painter, const QPalette& palette, const QRect& marker,
                         bool round) {
    if (!IsDark(palette.color(QPalette::Window))) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette.color(QPalette::WindowText), 1));
    painter.setBrush(Qt::NoBrush);
    const QRectF edge = QRectF(marker).adjusted(0.5, 0.5, -0.5, -0.5);
    if (round) {
        painter.drawEllipse(edge);
    } else {
        painter.drawRect(edge);
    }
    painter.restore();
}
