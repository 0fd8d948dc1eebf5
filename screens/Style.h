#pragma once

#include "DesktopColours.h"

#include <QColor>
#include <QFont>
#include <QSize>

class QWidget;

#include <cstdint>
#include <optional>

// The fonts and colours the screens use.
namespace style {

QFont timesBold12();
QFont times12();
QFont times9();
QFont msSansSerif12();

// The font, or where it comes out in a monospace face, Liberation Sans at its
// size. With only the Liberation faces, which the package depends on,
// fontconfig gives Liberation Mono for a sans-serif face (the desktop's
// default font, or MS Sans Serif outside Windows).
QFont proportional(QFont f);

// Where the ink of the text in the toolkit's default font, the desktop's, is
// wider than room or a line taller: that face at the largest smaller size at
// which they fit. Nothing where the default font fits.
std::optional<QFont> smallerDefaultFont(const QString &text, QSize room);

// A 24-bit BGR colour value (0x0000FF is red) as a QColor.
QColor fromBgr(std::uint32_t bgr);

// In the control's own palette: its children inherit the colour, and a later
// change of the desktop's palette leaves it until recolour(). A text takes its
// own colour, or what the desktop's scheme makes of it on its ground
// (desktop_colours::textColour).
void setTextColour(QWidget &widget, const QColor &colour,
                   desktop_colours::Ground ground = desktop_colours::Ground::Face);

// What a control of the frame is filled with: the page colour (the top band)
// or the ground behind the credit lines.
enum class Fill { Page, Credit };
void setFill(QWidget &widget, Fill fill);

// Under a high-contrast scheme a text box is outlined in the window text
// colour, by a style sheet: Qt's Fusion style draws its frame a shade darker
// than the face, which vanishes on black and fades on white. On Windows the
// box keeps the frame that Qt's Windows style draws from the theme's system
// colours; the Qt built for Windows has no style sheets.
void outlineInHighContrast(QWidget &box);

// Gives every control of the window that the functions above coloured the
// colours of the desktop's scheme now, and repaints the window.
void recolour(QWidget &window);

} // namespace style
