"""Fixtures of the checks of the real program. CTest hands the checks the
files under test in the environment (tests/CMakeLists.txt):
KOR_PROGRAM, the program as the build made it; for the Windows build's
checks also KOR_VERSION, its version, KOR_SETUP and KOR_MSI, its setup
program and package, KOR_OLDER_SETUP and KOR_OLDER_MSI, those of an
earlier version, KOR_UIA_CLIENT, the UI Automation client, and
KOR_WINE_PREFIX and KOR_WINE_DEBIAN13_PREFIX, the Wine prefixes (Debian
12's Wine, Debian 13's) that the checks' prefixes are copies of."""

import os
import tempfile

import pytest

from harness.debian13 import Debian13Root
from harness.wine import WinePrefix
from harness.x_session import XSession


def handed_over(variable):
    """What CTest hands the check in that variable."""
    value = os.environ.get(variable)
    if not value:
        pytest.fail(f"{variable} is not set: run the checks through CTest")
    return value


@pytest.fixture
def program():
    """The program under test."""
    return os.path.realpath(handed_over("KOR_PROGRAM"))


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
def version():
    return handed_over("KOR_VERSION")


@pytest.fixture
def setup_program():
    return os.path.realpath(handed_over("KOR_SETUP"))


@pytest.fixture
def msi():
    return os.path.realpath(handed_over("KOR_MSI"))


@pytest.fixture
def older_setup_program():
    return os.path.realpath(handed_over("KOR_OLDER_SETUP"))


@pytest.fixture
def older_msi():
    return os.path.realpath(handed_over("KOR_OLDER_MSI"))


@pytest.fixture
def uia_client():
    return os.path.realpath(handed_over("KOR_UIA_CLIENT"))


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
