#include "Frame.h"

#include "DesktopColours.h"
#include "Pictures.h"
#include "ScreenWindow.h"
#include "Style.h"

#include <QLabel>

namespace frame {

namespace {

QLabel *addCredit(ScreenWindow &window, const char *name, Twips at, const QString &caption)
{
    QLabel *label = window.addLabel(name, at, caption);
    // In this face and size both credit lines run a few pixels wider than
    // their labels; a slightly tighter spacing keeps each on its one line.
    QFont font = style::times12();
    font.setLetterSpacing(QFont::PercentageSpacing, 92);
    label->setFont(font);
    label->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    style::setTextColour(*label, style::fromBgr(0x800000));
    style::setBackground(*label, desktop_colours::current().credit);
    label->setAccessibleDescription(QStringLiteral("Credit"));
    return label;
}

} // namespace

void addHeader(ScreenWindow &window, int cockpitLeft, int cockpitTop)
{
    const QString cockpitName = QStringLiteral("Aerwyn KOR5 Cockpit.");
    QLabel *cockpit = window.addPicture("imgMerrow", {cockpitLeft, cockpitTop, 4485, 3045},
                                        pictures::cockpit());
    cockpit->setToolTip(cockpitName);
    cockpit->setAccessibleName(cockpitName);

    QLabel *band = window.addLabel("Label1", {0, 0, 11895, 1215});
    style::setBackground(*band, desktop_colours::current().page);
    band->setAccessibleName(QStringLiteral("Title band"));
    band->setAccessibleDescription(QStringLiteral("Band behind the logo banner."));

    QLabel *banner = window.addPicture("Image2", {3360, 0, 5100, 1200}, pictures::banner());
    banner->setAccessibleName(QStringLiteral("KOR Review Project logo"));
    banner->setAccessibleDescription(QStringLiteral("Logo banner of the KOR Review Project."));
}

void addCredits(ScreenWindow &window, int left, int top)
{
    addCredit(window, "lblMain1", {left, top, 3375, 375},
              QStringLiteral("Courtesy of www.kor-review.example"));
    addCredit(window, "Label2", {left, top + 360, 3375, 375},
              QStringLiteral("Resources for Aviation Professionals"));
}

} // namespace frame
