#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Messages for screen readers. A screen reader reads a control's accessible
// description as the control takes the focus (Orca on AT-SPI, Narrator and
// NVDA on UI Automation alike); Orca reads a notification as it is shown,
// whatever has the focus. Label text changes and alerts do not serve: Orca
// ignores name changes of labels, and Qt 6.4 sends no alert to AT-SPI.
namespace spoken {

// The non-empty texts, one to a line, in their order.
QString lines(const QStringList &texts);

// Gives the control the message as its accessible description until the
// focus next leaves it; then the description it had before is back.
void describeUntilFocusLeaves(QWidget &control, const QString &message);

// Moves the focus to the control, the message read as it lands there. When
// the control has the focus already, it would take no focus event: a
// notification of its window reads the message instead (on Windows, a UI
// Automation notification event from the control). An empty message is not
// said.
void focusWithMessage(QWidget &control, const QString &message);

} // namespace spoken
