#include "ShellFixture.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QTimer>

// A screen that is shown and has settled does nothing until the user acts:
// nothing of it is painted again while it is left alone.

namespace {

// Counts the paint events of every widget while it lives.
class PaintCounter : public QObject {
public:
    PaintCounter() { QCoreApplication::instance()->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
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

    counter.paints = 0;
    QEventLoop idle;
    QTimer::singleShot(2000, &idle, &QEventLoop::quit);
    idle.exec();
    QCOMPARE(counter.paints, 0);
}

QTEST_MAIN(IdleScreensTest)
#include "test_idle_screens.moc"
