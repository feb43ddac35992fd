#pragma once

class QPushButton;
class TForm1;

// The window is laid out for the widths of Times New Roman. With a face whose letters are
// wider or taller (DejaVu Serif, Nimbus Roman), its texts would be clipped or run under other
// controls: each is then set at the largest pixel size at which it fits its control, and the
// window's title says why. With Times New Roman or a metric twin nothing changes.
void FitTextsToTheirControls(TForm1& form);

// How wide a caption `button`'s style leaves room for inside it.
int CaptionRoom(const QPushButton& button);
