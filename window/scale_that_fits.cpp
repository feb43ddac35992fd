#include "scale_that_fits.h"

#include <QByteArray>
#include <QScreen>
#include <algorithm>

namespace {

// What a window manager adds around the window, in the window's own pixels: no window is shown
// before the scale is chosen, so its frame is not known yet. A title bar is some 20 to 40
// pixels high; side frames a few pixels.
constexpr QSize kFrameAllowance(8, 40);

}  // namespace

std::optional<double> ShrinkToFit(const QGuiApplication& application) {
    const QScreen* screen = application.primaryScreen();
    if (screen == nullptr) return std::nullopt;
    const QSize available = screen->availableGeometry().size();
    const QSize needed = kWindowSize + kFrameAllowance;
    if (available.width() >= needed.width() && available.height() >= needed.height()) {
        return std::nullopt;
    }
    return std::min(static_cast<double>(available.width()) / needed.width(),
                    static_cast<double>(available.height()) / needed.height());
}

void ShrinkTheNextApplication(double factor) {
    bool set = false;
    const double players = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&set);
    qputenv("QT_SCALE_FACTOR", QByteArray::number((set && players > 0 ? players : 1.0) * factor));
}
