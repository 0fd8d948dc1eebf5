#include "Style.h"

#include <QPalette>
#include <QWidget>

namespace style {

namespace {

QFont font(const char *family, int pointSize, bool bold, QFont::StyleHint fallback)
{
    QFont f(QString::fromLatin1(family), pointSize, bold ? QFont::Bold : QFont::Normal);
    // Where the face is missing (MS Sans Serif outside Windows), a face of the
    // same kind and size stands in.
    f.setStyleHint(fallback);
    return f;
}

} // namespace

QFont timesBold12()
{
    return font("Times New Roman", 12, true, QFont::Serif);
}

QFont times12()
{
    return font("Times New Roman", 12, false, QFont::Serif);
}

QFont times9()
{
    return font("Times New Roman", 9, false, QFont::Serif);
}

QFont msSansSerif12()
{
    return font("MS Sans Serif", 12, false, QFont::SansSerif);
}

QColor fromBgr(std::uint32_t bgr)
{
    return {static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
            static_cast<int>((bgr >> 16) & 0xFF)};
}

void setTextColour(QWidget &widget, const QColor &colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour);
    widget.setPalette(palette);
}

void setBackground(QWidget &widget, const QColor &colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
}

} // namespace style
