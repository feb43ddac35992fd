#pragma once

#include <QColor>
#include <QPainter>
#include <QPalette>
#include <QRect>

// Colours that stay readable in every palette. The game's window has always been light, with
// a black prompt and a red total; a dark theme or a high-contrast one gets its own text colour
// and a red light enough to read on it.

// The contrast asked of what marks a control (a focus frame, a box's edge) against the window.
inline constexpr double kMarkContrast = 3.0;

// The contrast of two colours, 1 to 21, as the Web Content Accessibility Guidelines count it.
double ContrastRatio(const QColor& one, const QColor& other);

// Whether black text would be hard to read on `background` (less than 4.5:1).
bool IsDark(const QColor& background);

// Black on a light window, the palette's text colour on a dark one.
QColor PromptColor(const QPalette& palette);

// The game's red where it keeps 3:1 against the window (enough for the total's large text),
// otherwise the nearest red, toward white or black, that does.
QColor TotalColor(const QPalette& palette);

// The focus frame's colour: the palette's highlight, or the nearest shade of it that keeps 3:1
// against the window.
QColor FocusColor(const QPalette& palette);

// The colour of a control's edge: `styles`, the style's own, where it keeps 3:1 against the
// window, otherwise the nearest shade of it that does.
QColor EdgeColor(const QColor& styles, const QPalette& palette);

// Draws the focus frame of a control the game paints itself, in FocusColor: the styles' own
// (Fusion's a faint tint of the highlight) can all but vanish.
void DrawFocusFrame(QPainter& painter, const QPalette& palette, const QRect& frame);

// Outlines a control's marker (a radio button's circle when `round`, a check box's square) in
// the palette's text colour where the window is dark: the styles draw it in a shade of the
// background, which fades into a dark one.
void OutlineMarkerOnDark(QPainter& painter, const QPalette& palette, const QRect& marker,
                         bool round);
