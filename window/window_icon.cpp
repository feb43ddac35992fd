#include "window_icon.h"

#include <QPixmap>

#include "window_icon.xpm"

QIcon WindowIcon() { return QIcon(QPixmap(window_icon_xpm)); }
