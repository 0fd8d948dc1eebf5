#include "WindowPlacement.h"

namespace {

// A frame's start on one axis: in the middle of the room, or at its start
// where the frame is larger. Whole pixels: the odd one goes to the far side.
int placedOnAxis(int extent, int roomStart, int room)
{
    if (extent > room)
        return roomStart;
    return roomStart + (room - extent) / 2;
}

} // namespace

QPoint framePosition(QSize frame, const QRect &workArea)
{
    return {placedOnAxis(frame.width(), workArea.left(), workArea.width()),
            placedOnAxis(frame.height(), workArea.top(), workArea.height())};
}
