#include "Style.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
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

// Times New Roman, or the face that stands in for it. The usual stand-in,
// Liberation Serif, has its widths; another, such as DejaVu Serif on a
// desktop that has no other serif face, runs a quarter wider and would wrap
// and cut the captions laid out for Times New Roman. Such a face is condensed
// to the widths of Times New Roman.
QFont times(int pointSize, bool bold)
{
    QFont f = font("Times New Roman", pointSize, bold, QFont::Serif);
    // A line of text, and its advance in Times New Roman per pixel of size.
    const QString sample = QStringLiteral("Resources for Aviation Professionals");
    const double timesAdvance = bold ? 15.44 : 14.71;
    const double wanted = timesAdvance * QFontInfo(f).pixelSize();
    const double advance = QFontMetricsF(f).horizontalAdvance(sample);
    // Hinting moves a face's widths by a few percent at these sizes.
    if (advance > wanted * 1.04)
        f.setStretch(int(100 * wanted / advance));
    return f;
}

// What the functions below record on a control, for recolour().
constexpr const char *kOwnColour = "korOwnColour";
constexpr const char *kGround = "korGround";
constexpr const char *kFill = "korFill";
constexpr const char *kOutlined = "korOutlined";

void setPaletteColour(QWidget &widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

void applyTextColour(QWidget &widget)
{
    const auto ground = desktop_colours::Ground(widget.property(kGround).toInt());
    setPaletteColour(
        widget, QPalette::WindowText,
        desktop_colours::currentTextColour(widget.property(kOwnColour).value<QColor>(), ground));
}

void applyFill(QWidget &widget)
{
    const desktop_colours::FrameColours colours = desktop_colours::current();
    const bool page = Fill(widget.property(kFill).toInt()) == Fill::Page;
    setPaletteColour(widget, QPalette::Window, page ? colours.page : colours.credit);
}

#ifndef Q_OS_WIN
void applyOutline(QWidget &box)
{
    box.setStyleSheet(desktop_colours::currentScheme().highContrast
                          ? QStringLiteral("QLineEdit { border: 1px solid palette(window-text); }")
                          : QString());
}
#endif

} // namespace

QFont timesBold12()
{
    return times(12, true);
}

QFont times12()
{
    return times(12, false);
}

QFont times9()
{
    return times(9, false);
}

QFont msSansSerif12()
{
    return proportional(font("MS Sans Serif", 12, false, QFont::SansSerif));
}

QFont proportional(QFont f)
{
    if (QFontInfo(f).fixedPitch())
        f.setFamilies({QStringLiteral("Liberation Sans")});
    return f;
}

std::optional<QFont> smallerDefaultFont(const QString &text, QSize room)
{
    const auto fits = [&](const QFont &f) {
        const QFontMetrics metrics(f);
        return metrics.tightBoundingRect(text).width() <= room.width()
               && metrics.height() <= room.height();
    };
    QFont f = QApplication::font();
    if (fits(f))
        return std::nullopt;
    // Half a point a step, down to a size that stays legible.
    constexpr double kStep = 0.5;
    constexpr double kSmallest = 6;
    f.setPointSizeF(QFontInfo(f).pointSizeF());
    do
        f.setPointSizeF(f.pointSizeF() - kStep);
    while (!fits(f) && f.pointSizeF() - kStep >= kSmallest);
    return f;
}

QColor fromBgr(std::uint32_t bgr)
{
    return {static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
            static_cast<int>((bgr >> 16) & 0xFF)};
}

void setTextColour(QWidget &widget, const QColor &colour, desktop_colours::Ground ground)
{
    widget.setProperty(kOwnColour, colour);
    widget.setProperty(kGround, int(ground));
    applyTextColour(widget);
}

void setFill(QWidget &widget, Fill fill)
{
    widget.setProperty(kFill, int(fill));
    applyFill(widget);
}

void outlineInHighContrast(QWidget &box)
{
#ifndef Q_OS_WIN
    box.setProperty(kOutlined, true);
    applyOutline(box);
#else
    Q_UNUSED(box)
#endif
}

void recolour(QWidget &window)
{
    for (QWidget *control : window.findChildren<QWidget *>()) {
        if (control->property(kOwnColour).isValid())
            applyTextColour(*control);
        if (control->property(kFill).isValid())
            applyFill(*control);
#ifndef Q_OS_WIN
        if (control->property(kOutlined).isValid())
            applyOutline(*control);
#endif
    }
    window.update();
}

} // namespace style
