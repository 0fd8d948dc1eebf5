#include "Frame.h"

#include "Pictures.h"
#include "ScreenWindow.h"
#include "Style.h"

#include <QLabel>

namespace frame {

namespace {

QLabel *addCredit(ScreenWindow &window, const char *name, Twips at, const QString &caption)
{
    QLabel *label = window.addLabel(name, at, caption);
    label->setFont(style::times12());
    label->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    style::setTextColour(*label, style::fromBgr(0x800000));
    style::setBackground(*label, style::systemColour(style::kMenuColour));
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
    style::setBackground(*band, style::systemColour(style::kTitleTextColour));

    QLabel *banner = window.addPicture("Image2", {3360, 0, 5100, 1200}, pictures::banner());
    banner->setAccessibleName(QStringLiteral("KOR Review Project logo"));
}

void addCredits(ScreenWindow &window, int left, int top)
{
    addCredit(window, "lblMain1", {left, top, 3375, 375},
              QStringLiteral("Courtesy of www.kor-review.example"));
    addCredit(window, "Label2", {left, top + 360, 3375, 375},
              QStringLiteral("Resources for Aviation Professionals"));
}

} // namespace frame
