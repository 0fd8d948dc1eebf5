#include "ShellFixture.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QMetaEnum>
#include <QTimer>

#if KOR_X11
#include <QAbstractNativeEventFilter>

#include <xcb/xcb.h>

#include <csignal>
#include <optional>
#endif

// A screen that is shown and has settled does nothing until the user acts:
// nothing of it is painted again while it is left alone.

namespace {

// Counts the paint events of every widget while it lives, and notes each,
// with the events that make a window paint again, for a failure to show
// what came.
class PaintCounter : public QObject {
public:
    PaintCounter() { QCoreApplication::instance()->installEventFilter(this); }
    int paints = 0;
    QStringList seen;

    void reset()
    {
        paints = 0;
        seen.clear();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Paint: ++paints; [[fallthrough]];
        case QEvent::Expose:
        case QEvent::Resize:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::PaletteChange:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            seen.append(QStringLiteral("%1 of %2")
                            .arg(QLatin1String(
                                     QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type())),
                                 watched->objectName()));
            break;
        default: break;
        }
        return false;
    }
};

// Takes the events that come until the window has been painted, then every
// event already waiting, until none is left: what follows is the program's
// own doing, unasked.
bool settle(QWidget &window, const PaintCounter &counter)
{
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    const int before = counter.paints;
    window.update();
    const QDeadlineTimer deadline(5000);
    while (counter.paints == before && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents,
                                        int(deadline.remainingTime()));
    while (QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents)) {}
    return counter.paints > before;
}

#if KOR_X11
// A window manager late with the focus, as a busy one is: stopped as the
// window of that name is mapped, with the focus taken from every window, and
// let go 300 ms later, when it gives the window the focus it was asked for.
// Meanwhile the toolkit has taken the window for active by its own request,
// and its 100 ms wait for a focus-in after the focus left has run out.
class LateFocus : public QAbstractNativeEventFilter {
public:
    LateFocus(pid_t windowManager, const char *window)
        : windowManager_(windowManager),
          window_(window)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~LateFocus() override
    {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        ::kill(windowManager_, SIGCONT);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_map_notify_event_t *>(message);
        if ((event->response_type & ~0x80) != XCB_MAP_NOTIFY)
            return false;
        const QWidget *mapped = QWidget::find(event->window);
        if (mapped == nullptr || mapped->objectName() != QLatin1String(window_))
            return false;
        ::kill(windowManager_, SIGSTOP);
        xcb_connection_t *connection =
            qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_NONE, XCB_NONE, XCB_CURRENT_TIME);
        xcb_flush(connection);
        QTimer::singleShot(300, [pid = windowManager_] { ::kill(pid, SIGCONT); });
        return false;
    }

private:
    const pid_t windowManager_;
    const char *const window_;
};
#endif

} // namespace

class IdleScreensTest : public QObject {
    Q_OBJECT

private slots:
    void nothingIsPaintedWhileLeftAlone_data();
    void nothingIsPaintedWhileLeftAlone();
};

void IdleScreensTest::nothingIsPaintedWhileLeftAlone_data()
{
    QTest::addColumn<ScreenId>("screen");
    QTest::addColumn<bool>("lateFocus");
    QTest::newRow("terms") << ScreenId::frmKORIntro << false;
    QTest::newRow("quiz") << ScreenId::frmKORLimit << false;
    QTest::newRow("completion") << ScreenId::frmKOREnd << false;
    QTest::newRow("completion, focused late by the window manager") << ScreenId::frmKOREnd << true;
}

void IdleScreensTest::nothingIsPaintedWhileLeftAlone()
{
    QFETCH(ScreenId, screen);
    QFETCH(bool, lateFocus);
    ShellFixture f;
#if KOR_X11
    std::optional<LateFocus> late;
#endif
    if (lateFocus) {
#if KOR_X11
        const pid_t windowManager = qEnvironmentVariableIntValue("KOR_WINDOW_MANAGER_PID");
        if (QGuiApplication::platformName() != u"xcb" || windowManager <= 0)
            QSKIP("needs an X11 window manager to stop");
        late.emplace(windowManager, controls::completion::kWindow.name);
#else
        QSKIP("needs an X11 window manager to stop");
#endif
    }
    user::goTo(screen);
    PaintCounter counter;
    QVERIFY2(settle(*user::screen(), counter), "the screen was not painted");

    counter.reset();
    QEventLoop idle;
    QTimer::singleShot(2000, &idle, &QEventLoop::quit);
    idle.exec();
    QVERIFY2(counter.paints == 0, qPrintable(QStringLiteral("%1 paints while left alone: %2")
                                                 .arg(counter.paints)
                                                 .arg(counter.seen.join(u", "))));
}

QTEST_MAIN(IdleScreensTest)
#include "test_idle_screens.moc"
