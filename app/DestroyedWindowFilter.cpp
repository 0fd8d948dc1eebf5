#include "DestroyedWindowFilter.h"

#include "Shell.h"

#include <QWindow>

// Only X11 desktops have foreign clients that can destroy a window.
#if KOR_X11
#include <xcb/xcb.h>

namespace {

// The loaded screen's window, when the native window named is its current one.
//
// The server reports every destroy, the toolkit's own too, after the fact;
// only another client destroys a loaded screen's current native window. The
// toolkit's X platform makes a tooltip's native window afresh when it first
// shows it (it adds the stay-on-top hint to tooltips, and makes a window anew
// when that hint changes), and the tooltip widget still answers to the id of
// the first one, so a filter that looked the id up among the widgets would
// close every tooltip as it appears. An unloaded screen's window goes with
// the screen.
QWidget *screenWindowOf(const Shell &shell, xcb_window_t id)
{
    const Screen *screen = shell.currentScreen();
    if (screen == nullptr || !screen->isLoaded())
        return nullptr;
    QWidget &window = screen->window();
    const QWindow *native = window.windowHandle();
    if (native == nullptr || native->handle() == nullptr || native->winId() != id)
        return nullptr;
    return &window;
}

} // namespace

bool DestroyedWindowFilter::nativeEventFilter(const QByteArray &eventType, void *message,
                                              qintptr * /*result*/)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    const int type = event->response_type & ~0x80;
    if (type == 0) {
        const auto *error = static_cast<const xcb_generic_error_t *>(message);
        return destroyed_.contains(error->resource_id);
    }
    if (type != XCB_DESTROY_NOTIFY)
        return false;
    const auto *destroy = static_cast<const xcb_destroy_notify_event_t *>(message);
    QWidget *window = screenWindowOf(shell_, destroy->window);
    if (window == nullptr)
        return false;
    destroyed_.append(destroy->window);
    window->close();
    return false;
}
#else
bool DestroyedWindowFilter::nativeEventFilter(const QByteArray &, void *, qintptr *)
{
    return false;
}
#endif
