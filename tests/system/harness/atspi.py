"""The accessibility tree as AT-SPI gives it to a screen reader or a
magnifier, read from the session's bus: a program run with
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 on a session bus of XSession's has its
accessibility bus started by the session bus (at-spi-bus-launcher, which
ends with it).

The tree is read by this module run as a program of its own each time: the
AT-SPI library connects once per process, to the bus of the environment it
starts in, and keeps what it has read."""

import json
import os
import subprocess
import sys

import pytest

from .tools import TIMEOUT

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def need_atspi():
    """Skips the check where at-spi2-core or its Python bindings (Debian's,
    for the Python that runs pytest-3) are not installed."""
    try:
        import gi

        gi.require_version("Atspi", "2.0")
    except (ImportError, ValueError):
        pytest.skip("the AT-SPI Python bindings are not installed (scripts/install-deps.sh installs them)")
    if not os.access(BUS_LAUNCHER, os.X_OK):
        pytest.skip("at-spi2-core is not installed (scripts/install-deps.sh installs it)")


def windows(session):
    """The showing windows of every program in the session's tree, each
    {"name", "extents": [x, y, width, height], "controls": [{"name",
    "extents"}]}, the controls being the showing, focusable ones inside
    it; extents in screen coordinates."""
    read = subprocess.run([sys.executable, "-m", __name__], env=session.environment(),
                          cwd=os.path.dirname(os.path.dirname(__file__)),
                          capture_output=True, text=True, timeout=TIMEOUT)
    assert read.returncode == 0, f"the accessibility tree could not be read: {read.stderr}"
    return json.loads(read.stdout)


def _read():
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi

    def extents(accessible):
        box = accessible.get_extents(Atspi.CoordType.SCREEN)
        return [box.x, box.y, box.width, box.height]

    def controls(accessible):
        for index in range(accessible.get_child_count()):
            child = accessible.get_child_at_index(index)
            states = child.get_state_set()
            if states.contains(Atspi.StateType.FOCUSABLE) and states.contains(Atspi.StateType.SHOWING):
                yield {"name": child.get_name(), "extents": extents(child)}
            yield from controls(child)

    desktop = Atspi.get_desktop(0)
    for a in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(a)
        for w in range(application.get_child_count()):
            window = application.get_child_at_index(w)
            if window.get_state_set().contains(Atspi.StateType.SHOWING):
                yield {"name": window.get_name(), "extents": extents(window),
                       "controls": list(controls(window))}


if __name__ == "__main__":
    json.dump(list(_read()), sys.stdout)
