/*
 * Turns the desktop's reported scheme into the colours the screens paint and write with. The
 * scheme comes through one replaceable function pointer, which the functions for the current
 * scheme call anew each time, so nothing is cached here and a desktop change shows at the next
 * call. The colour choices themselves depend only on the scheme passed in.
 */
#include "DesktopColours.h"

#include <QApplication>
#include <QPalette>

#include <cmath>

#ifndef Q_OS_WIN
#include "ContrastPreference.h"
#endif

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace desktop_colours {

namespace {

Source source = desktopScheme;

#ifdef Q_OS_WIN
QColor systemColour(int index)
{
    // A COLORREF keeps red in its lowest byte, so it can't go to QColor as one RGB number.
    const DWORD bgr = GetSysColor(index);
    return {GetRValue(bgr), GetGValue(bgr), GetBValue(bgr)};
}

bool highContrastOn()
{
    HIGHCONTRASTW highContrast{};
    // Windows needs the size filled in before the call; a call that fails counts as no high
    // contrast.
    highContrast.cbSize = sizeof highContrast;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, highContrast.cbSize, &highContrast, 0)
           && (highContrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}
#endif

} // namespace

FrameColours frameColours(const Scheme &scheme)
{
    if (scheme.highContrast)
        return {scheme.titleText, scheme.menu};
    return {Qt::white, scheme.menu};
}

QColor textColour(const Scheme &scheme, const QColor &own, Ground ground)
{
    const QColor text = ground == Ground::Menu ? scheme.menuText : scheme.windowText;
    if (scheme.highContrast)
        return text;
    const QColor under = ground == Ground::Menu ? scheme.menu : scheme.face;
    // Navy (#000080) on a black menu with white menu text reaches only about 1.3 : 1, so white is
    // returned. Equal lightness counts as a light ground and keeps the own colour.
    const bool darkGround = text.lightnessF() > under.lightnessF();
    return darkGround && contrast(own, under) < 4.5 ? text : own;
}

double contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The 0.05 keeps the divisor above zero for black: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool isHighContrast(const QPalette &palette)
{
    return contrast(palette.color(QPalette::WindowText), palette.color(QPalette::Window)) >= 19;
}

Scheme desktopScheme()
{
#ifdef Q_OS_WIN
    return {highContrastOn(),
            systemColour(COLOR_CAPTIONTEXT),
            systemColour(COLOR_MENU),
            systemColour(COLOR_WINDOWTEXT),
            systemColour(COLOR_MENUTEXT),
            systemColour(COLOR_BTNFACE)};
#else
    // No system colours here: the classic scheme's white title-bar text, and
    // the toolkit's window colours for the menu and the face.
    const QPalette palette = QApplication::palette();
    const QColor face = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    const bool highContrast = contrast_preference::highContrast() || isHighContrast(palette);
    // frameColours takes the high-contrast page from titleText, so that field carries the window
    // colour then; white would put a white page under a dark theme's light text.
    return {highContrast, highContrast ? face : QColor(Qt::white), face, text, text, face};
#endif
}

Scheme currentScheme()
{
    return source();
}

FrameColours current()
{
    return frameColours(source());
}

QColor currentTextColour(const QColor &own, Ground ground)
{
    return textColour(source(), own, ground);
}

// The replacement must not be null, as it is called unchecked.
Source setSource(Source replacement)
{
    Source previous = source;
    source = replacement;
    return previous;
}

} // namespace desktop_colours
