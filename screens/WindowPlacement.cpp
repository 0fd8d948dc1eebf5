#include "WindowPlacement.h"

#include "FrameExtents.h"

#include <QEvent>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// A frame's start on one axis: in the middle of the room, or at its start
// where the frame is larger. Whole pixels: the odd one goes to the far side.
int placedOnAxis(int extent, int roomStart, int room)
{
    if (extent > room)
        return roomStart;
    return roomStart + (room - extent) / 2;
}

// Whether the window system is Wayland, where the compositor tells the
// window's state and sizes the window to it.
bool onWayland()
{
    return QGuiApplication::platformName().startsWith(u"wayland");
}

// The frame that the window manager gave the window last placed: it gives
// every screen the same.
QMargins &lastFrame()
{
    static QMargins frame;
    return frame;
}

} // namespace

QPoint framePosition(QSize frame, const QRect &workArea)
{
    return {placedOnAxis(frame.width(), workArea.left(), workArea.width()),
            placedOnAxis(frame.height(), workArea.top(), workArea.height())};
}

WindowPlacement::WindowPlacement(QWidget &window) : window_(window)
{
#ifndef Q_OS_WIN
    // Title, menu, minimise and close, but no maximise: weston's X11 window
    // manager offers one on a window of fixed size, and maximises it. Windows
    // shows the box greyed out for a fixed size.
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint);
#endif
    window.installEventFilter(this);
}

void WindowPlacement::placeCentred(const std::function<void()> &create)
{
    // The work area: the screen less its taskbar and docks.
    const QRect workArea = window_.screen()->availableGeometry();
    const QSize size = window_.size();
    // Moved before it is created, a window is placed by its frame, which an
    // X11 window manager adds only once the window is shown: a window too
    // large for the work area keeps its title bar on it that way.
    const bool fits = size.width() <= workArea.width() && size.height() <= workArea.height();
    if (!fits)
        window_.move(framePosition(size, workArea));
    // Created first, the window knows its frame where the platform tells it
    // (Windows does), and the frame is what must fit. Where it does not yet
    // (X11), the frame of the window placed before stands in, and the window
    // is placed by its own frame once the window manager tells it.
    create();
    if (!fits)
        return;
    const QMargins known = window_.windowHandle()->frameMargins();
    if (known.isNull())
        frame_extents::whenTold(window_, [this] { centreByFrame(); });
    const QMargins frame = known.isNull() ? lastFrame() : known;
    const QPoint framed = framePosition(size.grownBy(frame), workArea);
    window_.setGeometry(QRect(framed + QPoint(frame.left(), frame.top()), size));
}

// An X11 window manager frames a window as it maps it, and tells the frame's
// extents by a property of the window, which KWin sets at times only after
// it has activated the window. Until then the toolkit guesses the frame from
// the windows around the client, and from KWin's frame, still 1 x 1 pixel
// as it is made, guesses it smaller than the client; a window centred by that
// guess lands with its corner near the screen's centre. So the window is
// centred once the extents are told.
void WindowPlacement::centreByFrame()
{
    QWindow *native = window_.windowHandle();
    lastFrame() = native->frameMargins();
    const QRect frame = native->frameGeometry();
    const QPoint placed = framePosition(frame.size(), window_.screen()->availableGeometry());
    if (placed != frame.topLeft())
        native->setFramePosition(placed);
}

bool WindowPlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &window_)
        return false;
    switch (event->type()) {
    // A window of fixed size takes no other. Qt's own title bar on Wayland
    // has a maximise button whatever the window's flags say, and a compositor
    // may maximise the window anyway: the window asks to be restored. On
    // Wayland it asks once it has shown the maximised state: weston takes a
    // request to leave the state that comes before the window's first frame
    // in it as one to do nothing, and keeps the window maximised.
    case QEvent::WindowStateChange:
        if (window_.windowState().testFlag(Qt::WindowMaximized)) {
            if (onWayland()) {
                restoreWhenPainted_ = true;
                window_.update();
            } else {
                restore();
            }
        }
        break;
    // Weston's X11 window manager maximises a window on a double click on its
    // title bar, whatever the window's size hints say, and tells no maximised
    // state. The window asks for its fixed size back, which weston grants. A
    // Wayland compositor tells the state, and while it holds the window
    // maximised the window must keep the size it was given (weston 14 ends a
    // program that does not); the toolkit restores the fixed size as the
    // window leaves that state.
    case QEvent::Resize:
        if (static_cast<QResizeEvent *>(event)->size() != window_.minimumSize() && !onWayland())
            QTimer::singleShot(0, &window_, [this] { window_.resize(window_.minimumSize()); });
        break;
    // The frame painted now goes to the compositor as the paint ends; the
    // request to leave the maximised state follows it.
    case QEvent::Paint:
        if (restoreWhenPainted_) {
            restoreWhenPainted_ = false;
            QMetaObject::invokeMethod(this, &WindowPlacement::restore, Qt::QueuedConnection);
        }
        break;
    default: break;
    }
    return false;
}

void WindowPlacement::restore()
{
    window_.setWindowState(window_.windowState() & ~Qt::WindowMaximized);
}
