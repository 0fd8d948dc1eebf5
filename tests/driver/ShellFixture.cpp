#include "ShellFixture.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QWindow>

#include <memory>
#include <vector>

#if KOR_X11
#include <QAbstractNativeEventFilter>

#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace {

// The stand-ins handed out since the last fixture ended.
std::vector<std::unique_ptr<QWidget>> &standIns()
{
    static std::vector<std::unique_ptr<QWidget>> widgets;
    return widgets;
}

#if KOR_X11
// The X11 window that the window manager gave the keyboard focus last, as
// the toolkit hears of it: from the first fixture on, or from the first
// wait for a window.
class WindowManagerFocus : public QAbstractNativeEventFilter {
public:
    // The one watch, on the X11 platform; none on another.
    static const WindowManagerFocus *instance()
    {
        static const auto *const focus = QGuiApplication::platformName() == u"xcb"
                                             ? new WindowManagerFocus
                                             : nullptr;
        return focus;
    }

    bool hasGiven(const QWidget &window) const { return focused_ == window.winId(); }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        // A focus event that only says the pointer is over a window tells
        // nothing of the focus; the toolkit drops it too.
        const auto *event = static_cast<const xcb_focus_in_event_t *>(message);
        if (event->detail == XCB_NOTIFY_DETAIL_POINTER)
            return false;
        switch (event->response_type & ~0x80) {
        case XCB_FOCUS_IN: focused_ = event->event; break;
        case XCB_FOCUS_OUT:
            if (event->event == focused_)
                focused_ = XCB_NONE;
            break;
        default: break;
        }
        return false;
    }

private:
    // Where a window was shown before, the server tells where the focus is.
    WindowManagerFocus()
    {
        xcb_connection_t *connection =
            qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
        xcb_get_input_focus_reply_t *reply = xcb_get_input_focus_reply(
            connection, xcb_get_input_focus(connection), nullptr);
        if (reply != nullptr)
            focused_ = reply->focus;
        std::free(reply);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    xcb_window_t focused_ = XCB_NONE;
};
#endif

// Whether the window is the active one as the window system has it. On X11
// the toolkit makes a window active as soon as it hears its own request to
// the window manager to activate it, before the window manager has given it
// the keyboard focus; the window left lost it at the switch, and where the
// window manager takes longer than the toolkit's 100 ms wait for a focus-in
// after that, the toolkit deactivates the new window until the window
// manager's focus-in comes.
bool isActiveWindow(const QWidget &window)
{
    if (QApplication::activeWindow() != &window)
        return false;
#if KOR_X11
    if (const WindowManagerFocus *focus = WindowManagerFocus::instance())
        return focus->hasGiven(window);
#endif
    return true;
}

void fail(const QString &message, std::source_location where)
{
    QTest::qFail(qPrintable(message), where.file_name(), int(where.line()));
}

} // namespace

ShellFixture::ShellFixture()
{
#if KOR_X11
    // Listening before the first window is shown.
    WindowManagerFocus::instance();
#endif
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
    // message; an X11 window manager by the focus), take its events as they
    // come until the window is active and the toolkit has so given its
    // control the focus: qWaitForWindowActive may return once the system has
    // activated the window, before the focus is given.
    QWidget *window = shown.first();
    const QDeadlineTimer deadline(5000);
    while (!isActiveWindow(*window) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents,
                                        int(deadline.remainingTime()));
    return isActiveWindow(*window);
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
