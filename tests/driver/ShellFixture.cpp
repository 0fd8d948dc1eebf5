#include "ShellFixture.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QWindow>

#include <memory>
#include <vector>

namespace {

// The stand-ins handed out since the last fixture ended.
std::vector<std::unique_ptr<QWidget>> &standIns()
{
    static std::vector<std::unique_ptr<QWidget>> widgets;
    return widgets;
}

void fail(const QString &message, std::source_location where)
{
    QTest::qFail(qPrintable(message), where.file_name(), int(where.line()));
}

} // namespace

ShellFixture::ShellFixture()
{
    shell.start();
    user::waitForActiveScreen();
}

ShellFixture::~ShellFixture()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    standIns().clear();
}

// Row 0 leaves the quiz as loaded, before its first question. Row 3 skips two questions and then
// presses Return once more, which shows the third and leaves the focus in the answer box.
QuizFixture::QuizFixture(int row)
{
    user::goToQuiz();
    if (row > 0) {
        user::skipQuestions(row - 1);
        user::press(Qt::Key_Return); // Next Question
    }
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

QString screenName()
{
    const QWidgetList shown = shownWindows();
    if (shown.size() == 1)
        return shown.first()->objectName();
    if (shown.isEmpty())
        return QStringLiteral("no window shown");
    QStringList names;
    for (const QWidget *window : shown)
        names.append(window->objectName());
    return QStringLiteral("%1 windows shown: %2").arg(shown.size()).arg(names.join(u", "));
}

QWidget *screen(std::source_location where)
{
    const QWidgetList shown = shownWindows();
    if (shown.size() == 1)
        return shown.first();
    fail(QStringLiteral("expected one shown screen, found %1").arg(screenName()), where);
    return detail::keepStandIn(new QWidget);
}

namespace detail {

QWidget *findControl(const char *name, const QMetaObject &type, std::source_location where)
{
    const QWidgetList shown = shownWindows();
    if (shown.size() != 1) {
        fail(QStringLiteral("no control %1: expected one shown screen, found %2")
                 .arg(QLatin1String(name), screenName()),
             where);
        return nullptr;
    }
    QWidget *found = shown.first()->findChild<QWidget *>(QString::fromLatin1(name));
    // The search is by name alone, and the class is checked afterwards; a class derived from the
    // wanted one passes. A control of another class is reported just like a missing one.
    if (found == nullptr || !type.cast(found)) {
        fail(QStringLiteral("no %1 named %2 on %3")
                 .arg(QLatin1String(type.className()), QLatin1String(name), screenName()),
             where);
        return nullptr;
    }
    return found;
}

QWidget *keepStandIn(QWidget *standIn)
{
    standIns().emplace_back(standIn);
    return standIn;
}

} // namespace detail

QString caption(const char *label, std::source_location where)
{
    return control<QLabel>(label, where)->text();
}

QString caption(const controls::Control &label, std::source_location where)
{
    return caption(label.name, where);
}

QString focusName()
{
    const QWidget *focus = QApplication::focusWidget();
    return focus == nullptr ? QString() : focus->objectName();
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // A failed check returns only from the helper it stands in. Without this test, the callers'
    // further keys would go to whatever has the focus and pile up failures that follow from the
    // first.
    if (QTest::currentTestFailed())
        return;
    QWidget *focus = QApplication::focusWidget();
    QVERIFY2(focus != nullptr, "no widget has the focus");
    QTest::keyClick(focus, key, modifiers);
}

void type(const QString &text)
{
    if (QTest::currentTestFailed())
        return;
    QWidget *focus = QApplication::focusWidget();
    QVERIFY2(focus != nullptr, "no widget has the focus");
    QTest::keyClicks(focus, text);
}

void skipQuestions(int count)
{
    // Each round starts and ends with the focus on Next Question: Return moves it to the answer
    // box, Shift+Tab brings it back. Nothing is answered on the way.
    for (int shown = 0; shown < count; ++shown) {
        press(Qt::Key_Return); // Next Question: the focus moves to the answer box
        press(Qt::Key_Tab, Qt::ShiftModifier);
    }
}

bool waitForActiveScreen()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QWidgetList shown = shownWindows();
    if (shown.size() != 1)
        return false;
    // Where the window system activates a window later (Windows does, by a
    // message), take its events as they come until the toolkit has made it
    // the active window and so given its control the focus:
    // qWaitForWindowActive may return once the system has activated the
    // window, before the focus is given.
    QWidget *window = shown.first();
    // Five seconds for the whole wait, not for each event: every pass gets only the time that
    // remains. The comparison is made again at the end, so running out of time gives false.
    const QDeadlineTimer deadline(5000);
    while (QApplication::activeWindow() != window && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents,
                                        int(deadline.remainingTime()));
    return QApplication::activeWindow() == window;
}

// Needs the terms screen with the focus on its first button. The new window must be active before
// any question is skipped, as the keys would otherwise miss it.
void goToQuiz(int skipped)
{
    QCOMPARE(focusName(), controls::terms::kAgree.name);
    press(Qt::Key_Return);
    QVERIFY(waitForActiveScreen());
    QCOMPARE(screenName(), controls::quiz_screen::kWindow.name);
    skipQuestions(skipped);
}

void goToCompletion()
{
    goToQuiz();
    // The first 35 presses show a question each, and Shift+Tab returns to the button. The 36th
    // opens the completion screen, where another Shift+Tab would move that screen's focus, so it
    // is left out.
    for (int i = 0; i < 36; ++i) {
        QCOMPARE(focusName(), controls::quiz_screen::kNextQuestion.name);
        press(Qt::Key_Return);
        if (i < 35)
            press(Qt::Key_Tab, Qt::ShiftModifier);
    }
    QVERIFY(waitForActiveScreen());
    QCOMPARE(screenName(), controls::completion::kWindow.name);
}

// Counts on the terms screen being shown, as a new ShellFixture leaves it; it finds no way from
// the other screens.
void goTo(ScreenId screen)
{
    switch (screen) {
    case ScreenId::frmKORIntro: return;
    case ScreenId::frmKORLimit: goToQuiz(); return;
    case ScreenId::frmKOREnd: goToCompletion(); return;
    }
}

} // namespace user
