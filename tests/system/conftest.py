"""Fixtures of the checks of the real program. CTest hands the checks the
files under test in the environment (tests/CMakeLists.txt):
KOR_PROGRAM, the program as the build made it; KOR_TEXT_CONTRAST, the
tool that measures the contrast of texts in a window (tests/text-contrast.cpp);
for the Windows build's checks also KOR_VERSION, its version, KOR_SETUP and
KOR_MSI, its setup program and package, KOR_OLDER_SETUP and KOR_OLDER_MSI,
those of an earlier version, KOR_UIA_CLIENT, the UI Automation client, and
KOR_WINE_PREFIX and KOR_WINE_DEBIAN13_PREFIX, the Wine prefixes (Debian
12's Wine, Debian 13's) that the checks' prefixes are copies of."""

import os
import tempfile

import pytest

from harness.compositor import CompositorSession
from harness.debian13 import Debian13Root
from harness.wine import WinePrefix
from harness.x_session import XSession


def handed_over(variable):
    """What CTest hands the check in that variable."""
    value = os.environ.get(variable)
    if not value:
        pytest.fail(f"{variable} is not set: run the checks through CTest")
    return value


def handed_over_file(variable):
    """The file that CTest names in that variable."""
    return os.path.realpath(handed_over(variable))


@pytest.fixture
def program():
    """The program under test."""
    return handed_over_file("KOR_PROGRAM")


@pytest.fixture
def text_contrast():
    """The tool that measures texts' contrast from a window's pixels."""
    return handed_over_file("KOR_TEXT_CONTRAST")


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


@pytest.fixture
def version():
    return handed_over("KOR_VERSION")


@pytest.fixture
def setup_program():
    return handed_over_file("KOR_SETUP")


@pytest.fixture
def msi():
    return handed_over_file("KOR_MSI")


@pytest.fixture
def older_setup_program():
    return handed_over_file("KOR_OLDER_SETUP")


@pytest.fixture
def older_msi():
    return handed_over_file("KOR_OLDER_MSI")


@pytest.fixture
def uia_client():
    return handed_over_file("KOR_UIA_CLIENT")


@pytest.fixture
def wine_prefix(x_session):
    """A Wine prefix of the check's own on a display of its own, its Wine
    server ended and the prefix removed whatever the outcome."""
    prefix = WinePrefix(handed_over("KOR_WINE_PREFIX"), x_session)
    try:
        prefix.open()
        yield prefix
    finally:
        prefix.stop()


@pytest.fixture
def debian13():
    """The Debian 13 root, made where it is missing. Its commands end their
    mount namespaces as they end: there is nothing else to end."""
    if os.geteuid() != 0:
        pytest.skip("the Debian 13 root needs root, for unshare and chroot (run the check as root)")
    root = Debian13Root(os.path.dirname(handed_over("KOR_WINE_DEBIAN13_PREFIX")))
    root.make()
    return root


@pytest.fixture
def debian13_wine_prefix(x_session, debian13):
    """A prefix of Debian 13's Wine, in the root, on a display of the host."""
    prefix = WinePrefix(handed_over("KOR_WINE_DEBIAN13_PREFIX"), x_session, debian13)
    try:
        prefix.open()
        yield prefix
    finally:
        prefix.stop()
