/*
 * Starts a shell for a test and plays the user at its keyboard. The functions in user keep no
 * state: each looks up the shown windows or the focus widget afresh. Keys need a focus widget, so
 * after an action that changes the screen, settle() comes before the next key.
 */
#include "ShellFixture.h"

#include <QWindow>

ShellFixture::ShellFixture()
{
    shell.start();
    user::settle();
}

ShellFixture::~ShellFixture()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace user {

QWidgetList shownWindows()
{
    QWidgetList shown;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            shown.append(widget);
    }
    return shown;
}

QWidget *screen()
{
    const QWidgetList shown = shownWindows();
    return shown.size() == 1 ? shown.first() : nullptr;
}

QString focusName()
{
    const QWidget *focus = QApplication::focusWidget();
    return focus == nullptr ? QString() : focus->objectName();
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget *focus = QApplication::focusWidget();
    // On failure this returns from press() alone; the calling test runs on.
    QVERIFY2(focus != nullptr, "no widget has the focus");
    QTest::keyClick(focus, key, modifiers);
}

void type(const QString &text)
{
    QWidget *focus = QApplication::focusWidget();
    QVERIFY2(focus != nullptr, "no widget has the focus");
    QTest::keyClicks(focus, text);
}

bool settle()
{
    // Deletions go first, so that a window waiting for its deletion is not counted by screen().
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QWidget *window = screen();
    return window != nullptr && QTest::qWaitForWindowActive(window);
}

} // namespace user
