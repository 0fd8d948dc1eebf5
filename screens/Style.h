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
// change of the desktop's palette leaves it. A text takes its own colour, or
// under a high-contrast scheme the scheme's text colour for its ground.
void setTextColour(QWidget &widget, const QColor &colour,
                   desktop_colours::Ground ground = desktop_colours::Ground::Face);
void setBackground(QWidget &widget, const QColor &colour);

} // namespace style
