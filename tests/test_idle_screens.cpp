#include "ShellFixture.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QMetaEnum>
#include <QTimer>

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
    QTest::newRow("terms") << ScreenId::frmKORIntro;
    QTest::newRow("quiz") << ScreenId::frmKORLimit;
    QTest::newRow("completion") << ScreenId::frmKOREnd;
}

void IdleScreensTest::nothingIsPaintedWhileLeftAlone()
{
    QFETCH(ScreenId, screen);
    ShellFixture f;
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
