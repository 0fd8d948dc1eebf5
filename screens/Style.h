#pragma once

#include <QColor>
#include <QFont>

class QWidget;

#include <cstdint>

// The fonts and colours the screens use.
namespace style {

QFont timesBold12();
QFont times12();
QFont times9();
QFont msSansSerif12();

// A 24-bit BGR colour value (0x0000FF is red) as a QColor.
QColor fromBgr(std::uint32_t bgr);

// In the control's own palette: its children inherit the colour, and a later
// change of the desktop's palette leaves it.
void setTextColour(QWidget &widget, const QColor &colour);
void setBackground(QWidget &widget, const QColor &colour);

} // namespace style
