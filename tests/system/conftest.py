"""Fixtures of the checks of the real program. CTest hands the checks the
files under test in the environment (tests/CMakeLists.txt):
KOR_PROGRAM, the program as the build made it; KOR_TEXT_CONTRAST, the
tool that measures the contrast of texts in a window (tests/text-contrast.cpp)."""

import os
import tempfile

import pytest

from harness.compositor import CompositorSession
from harness.x_session import XSession


def built(variable, what):
    """The file that CTest names in the variable."""
    path = os.environ.get(variable)
    if not path:
        pytest.fail(f"{variable} names no {what}: run the checks through CTest")
    return os.path.realpath(path)


@pytest.fixture
def program():
    """The program under test."""
    return built("KOR_PROGRAM", "program")


@pytest.fixture
def text_contrast():
    """The tool that measures texts' contrast from a window's pixels."""
    return built("KOR_TEXT_CONTRAST", "tool")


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
