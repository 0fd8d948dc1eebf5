"""The harness's X session ends what it starts and leaves nothing behind:
a display, its window manager, a session bus and a process that ignores
the request to end are all gone after stop(), within its bound, and the
temporary folder is as empty as before."""

import os
import subprocess
import tempfile
import time

from harness import tools
from harness.x_session import XSession


def test_ends_everything(work, monkeypatch):
    tools.need("Xvfb", "openbox", "dbus-daemon", "xdotool")
    monkeypatch.setenv("TMPDIR", work)
    monkeypatch.setattr(tempfile, "tempdir", None)
    monkeypatch.setattr("harness.x_session.TIMEOUT", 3)
    session = XSession()
    session.start_display("640x480x24")
    session.start_window_manager()
    session.start_session_bus()
    stubborn = session.start(["bash", "-c", 'trap "" TERM; echo ready; while :; do sleep 0.1; done'],
                             stdout=subprocess.PIPE)
    assert stubborn.stdout.readline() == b"ready\n"
    started = time.monotonic()
    session.stop()
    assert time.monotonic() - started <= 4 * 3, "stop() took longer than its bound"
    assert stubborn.poll() is not None, "a process that ignores TERM outlived stop()"
    assert os.listdir(work) == [], "left behind in TMPDIR"


def test_finds_a_window(x_session):
    tools.need("Xvfb", "xdotool", "xmessage")
    x_session.start_display("640x480x24")
    x_session.start(["xmessage", "-title", "harness window", "hello"])
    window = x_session.wait_window("harness window")
    assert window.isdigit()
