/*
 * Opens an X connection, makes sure the server offers Damage, and hands out the connection, root
 * window and event type that a client needs to watch repaints.
 */
#pragma once

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

// The X display named by DISPLAY, with its Damage extension ready for use.
class DamageDisplay {
public:
    DamageDisplay() : connection_(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(connection_))
            throw std::runtime_error("cannot open the X display");
        // This reply belongs to the connection's cache, so it must not be freed.
        const xcb_query_extension_reply_t *damage = xcb_get_extension_data(connection_,
                                                                           &xcb_damage_id);
        if (damage == nullptr || !damage->present)
            throw std::runtime_error("the X server has no Damage extension");
        // The server assigns each extension its event numbers: with a first_event of 91, damage
        // events arrive as type 91 + 0.
        damageNotify_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        // The server refuses other Damage requests until the client has announced its version; the
        // reply is awaited, then freed unread.
        free(xcb_damage_query_version_reply(connection_,
                                            xcb_damage_query_version(connection_, 1, 1), nullptr));
    }
    DamageDisplay(const DamageDisplay &) = delete;
    DamageDisplay &operator=(const DamageDisplay &) = delete;
    ~DamageDisplay() { xcb_disconnect(connection_); }

    xcb_connection_t *connection() const { return connection_; }
    xcb_window_t root() const
    {
        return xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    }
    // The response type of the extension's damage events.
    uint8_t damageNotify() const { return damageNotify_; }

private:
    xcb_connection_t *connection_;
    uint8_t damageNotify_ = 0;
};
