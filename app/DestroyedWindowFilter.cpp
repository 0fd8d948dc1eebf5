#include "DestroyedWindowFilter.h"

#include <QWidget>

// Only X11 desktops have foreign clients that can destroy a window.
#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>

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
    QWidget *window = QWidget::find(destroy->window);
    if (window == nullptr || !window->isWindow())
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
