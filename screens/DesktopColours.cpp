/*
 * Chooses the frame and text colours from a scheme that a replaceable function supplies. current
 * and currentTextColour call that function anew each time and cache nothing, then leave the choice
 * to frameColours and textColour, which depend only on their arguments. On Windows the scheme is
 * read from the system; elsewhere it comes mostly from the toolkit's palette, with high contrast
 * off.
 */
#include "DesktopColours.h"

#include <QApplication>
#include <QPalette>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace desktop_colours {

namespace {

Source source = desktopScheme;

#ifdef Q_OS_WIN
QColor systemColour(int index)
{
    // GetSysColor returns red in the lowest byte, the reverse of the usual RGB notation.
    const DWORD bgr = GetSysColor(index);
    return {GetRValue(bgr), GetGValue(bgr), GetBValue(bgr)};
}

bool highContrastOn()
{
    HIGHCONTRASTW highContrast{};
    highContrast.cbSize = sizeof highContrast;
    // A failed query counts as high contrast being off.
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
    if (!scheme.highContrast)
        return own;
    return ground == Ground::Menu ? scheme.menuText : scheme.windowText;
}

Scheme desktopScheme()
{
#ifdef Q_OS_WIN
    return {highContrastOn(), systemColour(COLOR_CAPTIONTEXT), systemColour(COLOR_MENU),
            systemColour(COLOR_WINDOWTEXT), systemColour(COLOR_MENUTEXT)};
#else
    // No system colours here: the classic scheme's white title-bar text, and
    // the toolkit's window colours for the menu.
    const QPalette palette = QApplication::palette();
    return {false, Qt::white, palette.color(QPalette::Window), palette.color(QPalette::WindowText),
            palette.color(QPalette::WindowText)};
#endif
}

FrameColours current()
{
    return frameColours(source());
}

QColor currentTextColour(const QColor &own, Ground ground)
{
    return textColour(source(), own, ground);
}

// The replacement must not be null, because it is called unchecked. Passing the returned source
// back in restores the earlier state.
Source setSource(Source replacement)
{
    Source previous = source;
    source = replacement;
    return previous;
}

} // namespace desktop_colours
