#pragma once

class QWidget;

// Gives `window`, whose frame is fixed (Qt::MSWindowsFixedSizeDialogHint: a border that cannot
// be dragged), the maximise button that Qt leaves off such a frame, as a window of a single
// fixed border has on Windows. Maximised, the window keeps its controls where they are, on its
// own background; restored, it has its own size again.
void AddTheMaximiseButton(QWidget& window);
