#pragma once

#include <QColor>

// The frame's colours that follow the desktop's colour scheme.
namespace desktop_colours {

// What the desktop reports about its scheme.
struct Scheme {
    bool highContrast = false;
    QColor titleText; // system colour 9, the title-bar text
    QColor menu; // system colour 4, the menu background
};

// The colours the frame paints with.
struct FrameColours {
    QColor page; // the terms screen's background and the top band
    QColor credit; // the ground behind the credit lines
};

// The page is white as in the classic standard scheme, where the title-bar
// text was white; today's light themes draw it dark, which would paint the
// page black. A high-contrast scheme gets its own colours throughout.
FrameColours frameColours(const Scheme &scheme);

// The scheme the desktop reports now.
Scheme desktopScheme();

// The frame colours of the current source's scheme.
FrameColours current();

// Replaces where the scheme comes from (the desktop by default); returns the
// source it replaced.
using Source = Scheme (*)();
Source setSource(Source source);

} // namespace desktop_colours
