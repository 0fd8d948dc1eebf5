#!/usr/bin/python3
# A stand-in for the desktop portal's Settings interface on the session bus,
# as GNOME's portal serves it: org.freedesktop.appearance contrast and
# GNOME's high-contrast switch, or what a broken portal answers.
#
# usage: fake-portal.py MODE, MODE one of
#   gnome       GNOME's switch on (an older portal: no appearance contrast)
#   appearance  the appearance's contrast 1 (high); GNOME's switch off
#   off         neither
#   garbage     strings for both, and a string for any other setting
#   slow        as gnome, each answer 3 seconds late
# SIGUSR1 turns GNOME's switch on while it runs, SIGUSR2 off, each told
# with SettingChanged. Prints "ready" once it owns its name.
import signal
import sys

from gi.repository import Gio, GLib

mode = sys.argv[1]
APPEARANCE = ("org.freedesktop.appearance", "contrast")
GNOME = ("org.gnome.desktop.a11y.interface", "high-contrast")

values = {
    "gnome": {GNOME: GLib.Variant("b", True)},
    "slow": {GNOME: GLib.Variant("b", True)},
    "appearance": {APPEARANCE: GLib.Variant("u", 1), GNOME: GLib.Variant("b", False)},
    "off": {APPEARANCE: GLib.Variant("u", 0), GNOME: GLib.Variant("b", False)},
    "garbage": {},
}[mode]

XML = """<node><interface name="org.freedesktop.portal.Settings">
<method name="Read"><arg type="s" direction="in"/><arg type="s" direction="in"/>
<arg type="v" direction="out"/></method>
<signal name="SettingChanged"><arg type="s"/><arg type="s"/><arg type="v"/></signal>
<property name="version" type="u" access="read"/>
</interface></node>"""
PATH = "/org/freedesktop/portal/desktop"
INTERFACE = "org.freedesktop.portal.Settings"


def answer(invocation, group, key):
    if mode == "garbage":
        invocation.return_value(GLib.Variant("(v)", (GLib.Variant("s", "high"),)))
    elif (group, key) in values:
        # Read wraps the value in one variant more, as the portal does.
        inner = GLib.Variant("v", values[(group, key)])
        invocation.return_value(GLib.Variant("(v)", (inner,)))
    else:
        invocation.return_dbus_error("org.freedesktop.portal.Error.NotFound",
                                     "Requested setting not found")
    return False


def call(connection, sender, path, interface, method, params, invocation):
    group, key = params.unpack()
    if mode == "slow":
        GLib.timeout_add(3000, answer, invocation, group, key)
    else:
        answer(invocation, group, key)


def get_property(connection, sender, path, interface, name):
    return GLib.Variant("u", 1)


def switch(on):
    values[GNOME] = GLib.Variant("b", on)
    bus.emit_signal(None, PATH, INTERFACE, "SettingChanged",
                    GLib.Variant("(ssv)", (*GNOME, values[GNOME])))
    return True


def owned(connection, name):
    print("ready", flush=True)


bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
bus.register_object(PATH, Gio.DBusNodeInfo.new_for_xml(XML).interfaces[0], call, get_property,
                    None)
Gio.bus_own_name_on_connection(bus, "org.freedesktop.portal.Desktop",
                               Gio.BusNameOwnerFlags.NONE, owned, None)
loop = GLib.MainLoop()
GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR1, switch, True)
GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR2, switch, False)
GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, loop.quit)
loop.run()
