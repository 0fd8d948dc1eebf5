#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window's frame goes on the work area (the screen less its taskbar
// and docks): centred on each axis where it fits, and so kept inside; on an
// axis where it does not fit, at the work area's top or left edge, so that the
// title bar stays on the work area.
QPoint framePosition(QSize frame, const QRect &workArea);
