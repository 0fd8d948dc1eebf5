"""Fixtures of the checks of the real program. CTest hands the checks the
files under test in the environment (tests/CMakeLists.txt):
KOR_PROGRAM, the program as the build made it."""

import os
import tempfile

import pytest

from harness.compositor import CompositorSession
from harness.x_session import XSession


@pytest.fixture
def program():
    """The program under test."""
    path = os.environ.get("KOR_PROGRAM")
    if not path:
        pytest.fail("KOR_PROGRAM names no program: run the checks through CTest")
    return os.path.realpath(path)


@pytest.fixture
def work():
    """A folder of the check's own, removed with all it holds at the end
    (pytest's tmp_path keeps the last runs' folders)."""
    with tempfile.TemporaryDirectory(prefix="kor-review-check.") as folder:
        yield folder


@pytest.fixture
def x_session():
    """An X session of the check's own, started by the check as it needs
    (display, window manager, bus) and ended whatever the outcome."""
    session = XSession()
    try:
        yield session
    finally:
        session.stop()


@pytest.fixture
def compositor_session(x_session, work):
    """A Wayland session of the check's own, its compositor nested in the X
    session's display, started by the check (start()) and ended whatever
    the outcome; the check ends it itself (end()) to see it end well."""
    session = CompositorSession(x_session, os.path.join(work, "session"))
    os.mkdir(session.folder)
    try:
        yield session
    finally:
        session.stop()
