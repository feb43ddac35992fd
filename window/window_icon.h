#pragma once

#include <QIcon>

// The window's icon, as the game has always had one: a single image of 32 x 32 pixels in 16
// colours. It is the coin of the desktop's icons, rendered at that size when the game is built.
QIcon WindowIcon();
