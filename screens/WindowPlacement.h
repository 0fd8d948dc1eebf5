#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

// Where a window's frame goes on the work area (the screen less its taskbar
// and docks): centred on each axis where it fits, and so kept inside; on an
// axis where it does not fit, at the work area's top or left edge, so that the
// title bar stays on the work area.
QPoint framePosition(QSize frame, const QRect &workArea);

// A window of fixed size, placed and kept at its size as each window system
// allows: centred when shown, also where an X11 window manager tells its frame
// only later, and at its fixed size whatever a window manager or compositor
// does to it. It watches the window's events, before the window's own
// handlers; the window owns it.
class WindowPlacement : public QObject {
public:
    // Sets the window's title bar buttons: minimise and close, no maximise.
    explicit WindowPlacement(QWidget &window);

    // Places the window, not yet shown, centred on its screen (at its top
    // left where it does not fit). The window makes its native window by
    // create, which the placement calls where the frame must be known: the
    // window's own create() is for the window alone to call.
    void placeCentred(const std::function<void()> &create);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Centres the window by the frame the window system has told.
    void centreByFrame();
    // Leaves the maximised state.
    void restore();

    QWidget &window_;
    // Maximised on Wayland: restored once the window has painted a frame.
    bool restoreWhenPainted_ = false;
};
