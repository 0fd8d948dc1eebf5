#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Messages for screen readers, carried by the control that takes the focus.
// A screen reader reads a control's accessible description as the control
// takes the focus, and a change of the focused control's accessible name as
// it happens; that is how Orca on AT-SPI and Narrator and NVDA on UI
// Automation all speak it. Label text changes and alerts do not serve: Orca
// ignores name changes of labels, and Qt 6.4 sends no alert to AT-SPI.
namespace spoken {

// The non-empty texts, one to a line, in their order.
QString lines(const QStringList &texts);

// Gives the control the message as its accessible description until the
// focus next leaves it; then the description it had before is back.
void describeUntilFocusLeaves(QWidget &control, const QString &message);

// Moves the focus to the control, the message read as it lands there. When
// the control has the focus already, it would take no focus event: the
// message is then its accessible name until the focus leaves it.
void focusWithMessage(QWidget &control, const QString &message);

} // namespace spoken
