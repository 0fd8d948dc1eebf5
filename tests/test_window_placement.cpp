#include "TestMain.h"

#include "screens/ScreenWindow.h"
#include "screens/WindowPlacement.h"

#include <QWindow>

// Where a screen's window goes on work areas of every kind: with the taskbar
// at each edge, on a second monitor, at 125 % on a small laptop, and too small
// for the window; and a screen's window kept at its fixed size whatever the
// window system does to it.
class WindowPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void placement_data();
    void placement();
    void fixedSizeKept_data();
    void fixedSizeKept();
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

void WindowPlacementTest::fixedSizeKept_data()
{
    QTest::addColumn<bool>("maximise");
    QTest::newRow("maximised") << true;
    QTest::newRow("resized") << false;
}

// Maximised, as a compositor maximises from Qt's own title bar on Wayland, or
// resized by the window system, as weston's X11 window manager does on a
// double click on the title bar whatever the window's size hints say.
// (openbox refuses both to a window of fixed size, and Qt's maximise request
// then never comes back as the window's state: the window is maximised here
// as the toolkit tells it a new state, through the widget.)
void WindowPlacementTest::fixedSizeKept()
{
    QFETCH(bool, maximise);
    ScreenWindow window(controls::completion::kWindow, 11880, 8595);
    const QSize fixed(792, 573);
    window.showCentred();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (maximise)
        window.setWindowState(Qt::WindowMaximized);
    else
        window.windowHandle()->resize(fixed / 2);
    // The window system's word reaches the window on a later turn of the
    // event loop; what the window asks for back, on one after it.
    QTRY_COMPARE(window.windowHandle()->windowState(), Qt::WindowNoState);
    QTRY_COMPARE(window.windowHandle()->size(), fixed);
    QCOMPARE(window.size(), fixed);
    QCOMPARE(window.windowState(), Qt::WindowNoState);
}

KOR_TEST_MAIN(WindowPlacementTest)
#include "test_window_placement.moc"
