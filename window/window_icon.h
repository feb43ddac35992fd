#pragma once

#include <QIcon>

// The window's icon: a gold coin showing 0 and 1 (window_icon.xpm, 32 x 32, 7 colours).
QIcon WindowIcon();
