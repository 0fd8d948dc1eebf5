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

// The desktop's system colour of that index: kMenuColour or kTitleTextColour.
QColor systemColour(int index);

// Sets a control's text or background colour.
void setTextColour(QWidget &widget, const QColor &colour);
void setBackground(QWidget &widget, const QColor &colour);

inline constexpr int kMenuColour = 4;
inline constexpr int kTitleTextColour = 9;

} // namespace style
