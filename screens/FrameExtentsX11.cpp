#include "FrameExtents.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

namespace frame_extents {

namespace {

// The atom by which an X11 window manager tells the frame it gave a window;
// none on another platform.
xcb_atom_t frameExtentsAtom()
{
    static const xcb_atom_t atom = [] {
        const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 == nullptr)
            return xcb_atom_t(XCB_ATOM_NONE);
        xcb_connection_t *connection = x11->connection();
        static constexpr char name[] = "_NET_FRAME_EXTENTS";
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        const xcb_atom_t interned = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return interned;
    }();
    return atom;
}

// Watches the X events for the window manager's word on one window's frame,
// until it comes; a child of the window, so gone with it.
class Watch : public QObject, public QAbstractNativeEventFilter {
public:
    Watch(QWidget &window, xcb_atom_t atom, std::function<void()> told)
        : QObject(&window),
          window_(window),
          atom_(atom),
          told_(std::move(told))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *property = static_cast<const xcb_property_notify_event_t *>(message);
        if (property->atom != atom_ || property->window != window_.winId())
            return false;
        // The toolkit reads the frame once it has handled the event.
        QCoreApplication::instance()->removeNativeEventFilter(this);
        QMetaObject::invokeMethod(&window_, std::move(told_), Qt::QueuedConnection);
        deleteLater();
        return false;
    }

private:
    QWidget &window_;
    const xcb_atom_t atom_;
    std::function<void()> told_;
};

} // namespace

void whenTold(QWidget &window, std::function<void()> told)
{
    if (const xcb_atom_t atom = frameExtentsAtom(); atom != XCB_ATOM_NONE)
        new Watch(window, atom, std::move(told));
}

} // namespace frame_extents
