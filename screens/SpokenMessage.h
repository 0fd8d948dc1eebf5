#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Messages for screen readers, read as the control they belong to takes the
// focus, or at once where it has the focus already. On Windows the control
// carries the message as its accessible description until the focus leaves
// it (Narrator and NVDA read it with the control; Qt's UI Automation bridge
// shows them no notification widget). Elsewhere a notification says it once
// the control has the focus (Orca reads one as it is shown, whatever has the
// focus), and descriptions never change: Orca 48 reads a description that
// changed less than 2 s after it last read it as it was. Label text changes
// and alerts do not serve: Orca ignores name changes of labels, and Qt 6.4
// sends no alert to AT-SPI.
namespace spoken {

// The non-empty texts, one to a line, in their order.
QString lines(const QStringList &texts);

// The message is read as the control next takes the focus; a later message
// before that replaces it.
void sayWithFocus(QWidget &control, const QString &message);

// Moves the focus to the control, the message read as it lands there. When
// the control has the focus already, it would take no focus event: a
// notification of its window reads the message at once (on Windows, a UI
// Automation notification event from the control). An empty message is not
// said.
void focusWithMessage(QWidget &control, const QString &message);

} // namespace spoken
