#pragma once

#include <vector>

#include "game_result.h"

class QPushButton;
class TCaptionLabel;
class TForm1;
class TWrappingCheckBox;

// The window is laid out for the widths of Times New Roman, which a face of its metrics meets
// only with its letters set a little closer in a few places: NarrowToWidth and NarrowToFit.
//
// With a face of other metrics (DejaVu Serif's wider letters, Nimbus Roman's taller lines), the
// texts would be clipped or run under other controls, or leave room unused: FitTextsToTheirControls
// then sets each at the largest pixel size at which it fits its control, up to the window's own
// size for it (the results' texts, which fill the room below the controls, beyond it), and the
// window's title says so, as the standard error stream does. With Times New Roman or a metric
// twin it changes nothing.

// Sets `label`'s letters closer until it is `width` pixels wide, and makes it that wide.
void NarrowToWidth(TCaptionLabel& label, int width);
// Sets `button`'s letters closer until its caption fits the room its style leaves inside it.
void NarrowToFit(QPushButton& button);
// Sets `box`'s letters closer until its caption wraps within the room beside its indicator.
void NarrowToFit(TWrappingCheckBox& box);
void FitTextsToTheirControls(TForm1& form);

// The games whose texts are the widest and the longest that the result labels show.
std::vector<TGameResult> WidestGames();
