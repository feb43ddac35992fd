/*
 * Turns on the maximise box in the native window's style, keeping its other style bits.
 */
#include "maximise_button_windows.h"

#include <windows.h>

#include <QWidget>

void AddTheMaximiseButton(QWidget& window) {
    // winId() creates the native window if the widget has none yet.
    const auto handle = reinterpret_cast<HWND>(window.winId());
    const LONG_PTR style = GetWindowLongPtrW(handle, GWL_STYLE);
    SetWindowLongPtrW(handle, GWL_STYLE, style | WS_MAXIMIZEBOX);
    // The frame is drawn anew with the button.
    SetWindowPos(handle, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
