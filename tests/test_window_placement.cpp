#include "screens/WindowPlacement.h"

#include <QTest>

// Where a screen's window goes on work areas of every kind: with the taskbar
// at each edge, on a second monitor, at 125 % on a small laptop, and too small
// for the window.
class WindowPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void placement_data();
    void placement();
};

void WindowPlacementTest::placement_data()
{
    QTest::addColumn<QRect>("workArea");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QPoint>("expected");
    // The quiz screen's window at 100 %, frame included.
    const QSize quiz(808, 612);
    QTest::newRow("taskbar at the bottom") << QRect(0, 0, 1920, 1040) << quiz << QPoint(556, 214);
    QTest::newRow("taskbar at the top") << QRect(0, 40, 1280, 984) << quiz << QPoint(236, 226);
    QTest::newRow("taskbar at the left") << QRect(48, 0, 1232, 1024) << quiz << QPoint(260, 206);
    QTest::newRow("taskbar at the right") << QRect(0, 0, 1232, 1024) << quiz << QPoint(212, 206);
    QTest::newRow("monitor left of the main one")
        << QRect(-1280, 0, 1280, 984) << quiz << QPoint(-1044, 186);
    QTest::newRow("monitor above the main one")
        << QRect(0, -1024, 1280, 1024) << quiz << QPoint(236, -818);
    QTest::newRow("just room") << QRect(0, 0, 808, 612) << quiz << QPoint(0, 0);
    // The odd pixel left over goes below and to the right.
    QTest::newRow("one pixel to spare") << QRect(0, 0, 809, 613) << quiz << QPoint(0, 0);
    // Where the frame does not fit, its top or left edge is the work area's:
    // the title bar stays on it, and what does not fit hangs off the far side.
    QTest::newRow("one pixel short in height") << QRect(0, 0, 1024, 611) << quiz << QPoint(108, 0);
    QTest::newRow("one pixel short in width") << QRect(0, 0, 807, 700) << quiz << QPoint(0, 44);
    // 1366 x 768 at 125 % (1093 x 614) less a taskbar of 40: the terms
    // screen's window is 20 pixels taller than the work area.
    QTest::newRow("small laptop at 125 %")
        << QRect(0, 0, 1093, 582) << QSize(767, 598) << QPoint(163, 0);
    QTest::newRow("small screen with a taskbar at the top")
        << QRect(0, 30, 640, 450) << quiz << QPoint(0, 30);
}

void WindowPlacementTest::placement()
{
    QFETCH(QRect, workArea);
    QFETCH(QSize, frame);
    QFETCH(QPoint, expected);
    QCOMPARE(framePosition(frame, workArea), expected);
}

QTEST_APPLESS_MAIN(WindowPlacementTest)
#include "test_window_placement.moc"
