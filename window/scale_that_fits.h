#pragma once

#include <QGuiApplication>
#include <QSize>
#include <optional>

// The game's window is laid out at a fixed size, which the desktop's scale multiplies. On a small
// screen at a large scale (a 1366x768 laptop at 150 %) that leaves its bottom below the screen:
// there the game is shown at the largest scale at which the window, frame included, fits.

// The window's size, as laid out, before any scale.
inline constexpr QSize kWindowSize(800, 544);

// The factor by which the scale must shrink for the window, with a window manager's frame, to
// fit the primary screen's available area; none where it fits as it is.
std::optional<double> ShrinkToFit(const QGuiApplication& application);

// Sets the factor for the next application object of this program, in Qt's own variable
// (QT_SCALE_FACTOR), keeping any the player set.
void ShrinkTheNextApplication(double factor);
