/*
 * Builds the controls the screens share by asking the window for each one at a fixed place in
 * twips, then setting its font, colours, tooltip or accessible texts. The window's add functions
 * come first because they create the control and give it defaults, some of which are replaced
 * here.
 */
#include "Frame.h"

#include "DesktopColours.h"
#include "Pictures.h"
#include "ScreenWindow.h"
#include "Style.h"

#include <QLabel>
#include <QPushButton>

namespace frame {

namespace {

QLabel *addCredit(ScreenWindow &window, const controls::Control &credit, Twips at)
{
    QLabel *label = window.addLabel(credit, at);
    // In this face and size both credit lines run a few pixels wider than
    // their labels; a slightly tighter spacing keeps each on its one line.
    QFont font = style::times12();
    // The label takes a copy of the font, so the spacing has to be set before setFont.
    font.setLetterSpacing(QFont::PercentageSpacing, 92);
    label->setFont(font);
    label->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // The ground named here has to match the credit fill below: both stand for the scheme's menu
    // colour, against which the text's contrast is judged.
    style::setTextColour(*label, style::fromBgr(0x800000), desktop_colours::Ground::Menu);
    style::setFill(*label, style::Fill::Credit);
    label->setAccessibleDescription(QStringLiteral("Credit"));
    return label;
}

} // namespace

void addHeader(ScreenWindow &window, int cockpitLeft, int cockpitTop)
{
    // Qt stacks later children above earlier ones, so the order cockpit, band, banner matters:
    // created last, the cockpit would cover the band where they overlap.
    const QString cockpitName = QStringLiteral("Aerwyn KOR5 Cockpit.");
    QLabel *cockpit = window.addPicture(controls::frame::kCockpit,
                                        {cockpitLeft, cockpitTop, 4485, 3045}, pictures::cockpit());
    cockpit->setToolTip(cockpitName);
    cockpit->setAccessibleName(cockpitName);

    QLabel *band = window.addLabel(controls::frame::kTitleBand, {0, 0, 11895, 1215});
    style::setFill(*band, style::Fill::Page);
    band->setAccessibleName(QStringLiteral("Title band"));
    band->setAccessibleDescription(QStringLiteral("Band behind the logo banner."));

    QLabel *banner = window.addPicture(controls::frame::kBanner, {3360, 0, 5100, 1200},
                                       pictures::banner());
    banner->setAccessibleName(QStringLiteral("KOR Review Project logo"));
    banner->setAccessibleDescription(QStringLiteral("Logo banner of the KOR Review Project."));
}

void addCredits(ScreenWindow &window, int left, int top)
{
    addCredit(window, controls::frame::kCredit, {left, top, 3375, 375});
    // The second line starts 360 twips down while each label is 375 high, so they overlap by 15
    // twips.
    addCredit(window, controls::frame::kTagline, {left, top + 360, 3375, 375});
}

QPushButton *addActionButton(ScreenWindow &window, const controls::Control &button, Twips at,
                             const QString &toolTip)
{
    QPushButton *added = window.addButton(button, at);
    // This replaces the font that addButton may have shrunk to fit; the caption is not measured
    // again in the new face.
    added->setFont(style::times9());
    added->setToolTip(toolTip);
    return added;
}

QString questionTip()
{
    return QStringLiteral("Next question will appear here!");
}

} // namespace frame
