#pragma once

class ScreenWindow;

// The elements every screen shares: the top band with the logo banner in
// front of it, the cockpit picture behind the band's lower edge, and on the
// quiz and completion screens the two-line credit. All positions in twips.
namespace frame {

void addHeader(ScreenWindow &window, int cockpitLeft, int cockpitTop);
void addCredits(ScreenWindow &window, int left, int top);

} // namespace frame
