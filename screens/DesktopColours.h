#pragma once

#include <QColor>

// The colours of the screens that follow the desktop's colour scheme.
namespace desktop_colours {

// What the desktop reports about its scheme.
struct Scheme {
    bool highContrast = false;
    QColor titleText; // system colour 9, the title-bar text
    QColor menu; // system colour 4, the menu background
    QColor windowText; // system colour 8, the text on windows and their face
    QColor menuText; // system colour 7, the text on the menu background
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

// What a text of the screens stands on: a window's face, or the menu
// background behind the credit lines.
enum class Ground { Face, Menu };

// A text keeps its own colour; under a high-contrast scheme it takes the
// scheme's text colour for its ground, which the scheme makes readable there.
QColor textColour(const Scheme &scheme, const QColor &own, Ground ground);

// The scheme the desktop reports now.
Scheme desktopScheme();

// The frame colours of the current source's scheme.
FrameColours current();

// A text's colour in the current source's scheme.
QColor currentTextColour(const QColor &own, Ground ground = Ground::Face);

// Replaces where the scheme comes from (the desktop by default); returns the
// source it replaced.
using Source = Scheme (*)();
Source setSource(Source source);

} // namespace desktop_colours
