#pragma once

#include <functional>

class QWidget;

namespace frame_extents {

// Calls told, on a later turn of the event loop, once the window system has
// told the frame it gave the shown window, which the window's frame margins
// then give. An X11 window manager tells it by a property of the window after
// the window is mapped. Builds without X11 never call it: there the platform
// knows the frame when the window is made (Windows) or tells none (Wayland).
void whenTold(QWidget &window, std::function<void()> told);

} // namespace frame_extents
