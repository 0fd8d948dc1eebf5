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

// Sets a control's text or background colour.
void setTextColour(QWidget &widget, const QColor &colour);
void setBackground(QWidget &widget, const QColor &colour);

} // namespace style
