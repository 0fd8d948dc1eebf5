#pragma once

#include "Twips.h"
#include "quiz/ControlNames.h"

#include <QString>

class QPushButton;
class ScreenWindow;

// The elements every screen shares: the top band with the logo banner in
// front of it, the cockpit picture behind the band's lower edge, and on the
// quiz and completion screens the two-line credit and the action buttons.
// All positions in twips.
namespace frame {

void addHeader(ScreenWindow &window, int cockpitLeft, int cockpitTop);
void addCredits(ScreenWindow &window, int left, int top);

// A command button in the small serif face of the quiz and completion
// screens, with its tooltip where it has one.
QPushButton *addActionButton(ScreenWindow &window, const controls::Control &button, Twips at,
                             const QString &toolTip = {});

// The tooltip of the quiz screen's question line.
QString questionTip();

} // namespace frame
