#include "FrameExtents.h"

// A build without X11: no window system here tells a frame after the window
// is made.
void frame_extents::whenTold(QWidget & /*window*/, std::function<void()> /*told*/) {}
