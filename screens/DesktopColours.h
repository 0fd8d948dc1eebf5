#pragma once

#include <QColor>

class QPalette;

// The colours of the screens that follow the desktop's colour scheme.
namespace desktop_colours {

// What the desktop reports about its scheme.
struct Scheme {
    bool highContrast = false;
    QColor titleText; // system colour 9, the title-bar text
    QColor menu; // system colour 4, the menu background
    QColor windowText; // system colour 8, the text on windows and their face
    QColor menuText; // system colour 7, the text on the menu background
    QColor face; // system colour 15, the face of windows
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
// On a dark ground (the scheme's text lighter than it) a text whose own
// colour, picked for light faces, stands less than 4.5 : 1 from the ground
// takes the scheme's text colour too.
QColor textColour(const Scheme &scheme, const QColor &own, Ground ground);

// The contrast ratio of two colours, from 1 (the same) to 21 (black and
// white), by their relative luminance as the accessibility guidelines
// define it.
double contrast(const QColor &a, const QColor &b);

// A palette whose window text stands at least 19 : 1 from its window: black
// on white, white or yellow on black. The standard palettes stay below, Qt's
// own (black on #efefef) at 18.3 : 1.
bool isHighContrast(const QPalette &palette);

// The scheme the desktop reports now. Outside Windows: high contrast where
// the desktop portal says so (contrast_preference) or the toolkit's palette is
// a high-contrast one; the page and band then take the palette's window
// colour, the texts its window text.
Scheme desktopScheme();

// The current source's scheme.
Scheme currentScheme();

// The frame colours of the current source's scheme.
FrameColours current();

// A text's colour in the current source's scheme.
QColor currentTextColour(const QColor &own, Ground ground = Ground::Face);

// Replaces where the scheme comes from (the desktop by default); returns the
// source it replaced.
using Source = Scheme (*)();
Source setSource(Source source);

} // namespace desktop_colours
