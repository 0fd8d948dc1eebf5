"""Where the accessibility tree puts each screen at every desktop scale: the
program on an X display with a window manager, scaled as GNOME scales it
(Xft.dpi in the X resources) and as Plasma does (QT_SCREEN_SCALE_FACTORS),
each screen walked to from the keyboard. The AT-SPI extents of every
window must be X's geometry of it, and every focusable control must lie
inside its window.

Qt's AT-SPI bridge (6.4 on Debian 12, 6.8 on Debian 13) answers GetExtents
with QAccessibleInterface::rect(), in device-independent pixels, where
AT-SPI means screen pixels: at a scale above 100 % every extent is X's
divided by the scale. The program cannot change that answer; this check
expects exactly that quotient, and fails where the bridge starts scaling,
as it does where the scale is 100 %."""

import re
import subprocess

import pytest

from harness import atspi, tools
from harness.tools import TIMEOUT, within

# The scales: how the desktop asks for one (Xft.dpi, QT_SCREEN_SCALE_FACTORS)
# and the factor Qt takes.
SCALES = [
    pytest.param(None, None, 1, id="100"),
    pytest.param(144, None, 1.5, id="gnome-150"),
    pytest.param(192, None, 2, id="gnome-200"),
    pytest.param(None, "screen=1.5;", 1.5, id="plasma-150"),
    pytest.param(None, "screen=2;", 2, id="plasma-200"),
]


@pytest.mark.parametrize("dpi, factors, scale", SCALES)
def test_every_screen(program, work, x_session, dpi, factors, scale):
    """The program in a session bus of its own, walked through its three
    screens: "I Agree", then every question left empty, to the completion
    screen."""
    tools.need("Xvfb", "openbox", "dbus-daemon", "xdotool", "xprop", "xwininfo")
    atspi.need_atspi()
    x_session.start_display("3200x2400x24")
    x_session.start_window_manager()
    x_session.start_session_bus()
    if dpi:
        subprocess.run(["xprop", "-root", "-format", "RESOURCE_MANAGER", "8s", "-set",
                        "RESOURCE_MANAGER", f"Xft.dpi:\t{dpi}\n"],
                       env=x_session.environment(), check=True, timeout=TIMEOUT)
    with open(f"{work}/program.out", "w") as out:
        running = x_session.start(
            [program], stdout=out, stderr=subprocess.STDOUT,
            env=x_session.environment(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                                      QT_SCREEN_SCALE_FACTORS=factors))
    check_screen(x_session, scale, "KOR Review Program")
    x_session.xdotool("key", "Return")
    check_screen(x_session, scale, "KOR Limitations")
    for _ in range(35):
        x_session.xdotool("key", "Return", "Return")
    x_session.xdotool("key", "Return")
    check_screen(x_session, scale, "KOR Quit or Continue?")
    x_session.xdotool("key", "Escape")
    tools.wait_end(running, "Esc")


def check_screen(session, scale, title):
    """One screen: X's geometry of its window against the tree's extents at
    that scale, and its controls inside the tree's window."""
    window = session.wait_window(re.escape(title))
    seen = {}

    def agreed():
        # The first screen is centred again once the window manager tells
        # its frame, after the window is shown: the tree is compared with
        # where X has the window before and after the tree is read.
        before = x_geometry(session, window)
        shown = [shown for shown in atspi.windows(session) if shown["name"] == title]
        seen.update(geometry=x_geometry(session, window), shown=shown)
        return shown and before == seen["geometry"] and all(
            matches(one["extents"], before, scale) for one in shown)

    within(agreed, lambda: f"window {title!r}: tree {[one['extents'] for one in seen['shown']]} "
                           f"x {scale}, X {seen['geometry']}")
    for shown in seen["shown"]:
        outside = [control for control in shown["controls"]
                   if not inside(control["extents"], shown["extents"])]
        assert not outside, f"controls of {title!r} outside its window {shown['extents']}: {outside}"
        assert shown["controls"], f"no control of {title!r} in the tree"
        print(f"{title}: X {seen['geometry']}, tree {shown['extents']} (x {scale}), "
              f"{len(shown['controls'])} controls inside")


def matches(extents, geometry, scale):
    """Whether the tree's extents are X's geometry over the scale: Qt rounds
    each logical coordinate, a pixel either way."""
    return all(abs(tree * scale - x) <= 1 for tree, x in zip(extents, geometry))


def inside(box, frame):
    left, top, width, height = box
    frame_left, frame_top, frame_width, frame_height = frame
    return (left >= frame_left and top >= frame_top and left + width <= frame_left + frame_width
            and top + height <= frame_top + frame_height)


def x_geometry(session, window):
    """The window as X shows it, in screen pixels: [x, y, width, height]."""
    info = subprocess.run(["xwininfo", "-id", window], env=session.environment(),
                          capture_output=True, text=True, check=True, timeout=TIMEOUT).stdout
    fields = ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")
    return [int(re.search(rf"{field}:\s+(-?\d+)", info).group(1)) for field in fields]
