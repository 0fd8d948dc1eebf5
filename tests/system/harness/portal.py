"""The desktop portal's settings as a check sets them: the stand-in for
the portal (tests/fake-portal.py) on a session's bus, in one of its modes
(gnome, appearance, off, garbage, slow), GNOME's high-contrast switch
turned while it runs."""

import importlib
import os
import signal
import sys

import pytest

FAKE_PORTAL = os.path.join(os.path.dirname(__file__), os.pardir, os.pardir, "fake-portal.py")


def need_gio():
    """Skips the check where the stand-in cannot run: it serves the bus
    through Debian's GObject bindings, for the Python that runs pytest-3."""
    try:
        importlib.import_module("gi.repository.Gio")
    except ImportError:
        pytest.skip("python3-gi is not installed (scripts/install-deps.sh installs it)")


class FakePortal:
    def __init__(self, session, mode):
        """Starts the stand-in on the session's bus, and returns once it owns
        the portal's name; the session ends it."""
        self._process = session.start_service([sys.executable, FAKE_PORTAL, mode], "the portal")

    def switch(self, on):
        """Turns GNOME's high-contrast switch on or off, which the portal
        tells with SettingChanged."""
        self._process.send_signal(signal.SIGUSR1 if on else signal.SIGUSR2)
