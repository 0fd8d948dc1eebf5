"""One install per PC, whichever of the two installers comes second, under
Wine, each row in a prefix and on a display of its own: each row installs
with one, runs the other, wanting its documented exit code and the prefix
unchanged, then removes the first, wanting the prefix as it was. Also with
the first install's entry broken (its folder deleted, its uninstaller
gone), and with a second setup program started while one runs."""

import os
import re
import shutil

import pytest

from harness import installs, tools
from harness.installs import run_setup
from harness.prefix_state import msi_state, unchanged
from harness.screenshots import Screen
from harness.wine import windows_path

PER_USER = f"C:\\users\\{installs.USER}\\AppData\\Local\\Programs\\KOR Review"
PER_MACHINE = "C:\\Program Files\\KOR Review"


class Installers:
    """The setup program and the package in a prefix."""

    def __init__(self, prefix, setup, msi, work):
        self.prefix, self.setup = prefix, setup
        self.package = windows_path(msi)
        self.msiexec = installs.Msiexec(prefix, work)

    def run_setup(self, code, what, *switches):
        run_setup(self.prefix, self.setup, code, what, *switches)

    def install_package(self, code, what):
        self.msiexec(code, what, "/i", self.package, "/qn")

    def remove_package(self, what):
        self.msiexec(0, what, "/x", self.package, "/qn")

    def uninstall(self, folder):
        """The setup program's uninstaller there, silent."""
        self.prefix.expect(0, f"uninstall from {folder}", folder + "\\uninstall.exe", "/S")


def remove(path):
    if os.path.isdir(path):
        shutil.rmtree(path)
    else:
        os.remove(path)


@pytest.fixture
def installers(wine_prefix, setup_program, msi, work):
    tools.need("import", "compare", "xdotool")
    return Installers(wine_prefix, setup_program, msi, work)


@pytest.fixture
def clean(wine_prefix, installers):
    """The prefix's state before any row. The package is installed and
    removed once: Wine's msiexec makes its own folder and keys for the
    first package it installs (Windows has them from the start)."""
    installers.install_package(0, "the package's first install")
    installers.remove_package("the package's first removal")
    assert not installs.holds_program(wine_prefix), "the prefix holds the program before the rows"
    return msi_state(wine_prefix)


def test_package_first(wine_prefix, installers, clean):
    """The package first: the setup program, per user and per machine,
    leaves it alone (6), also with its folder deleted."""
    installers.install_package(0, "the package")
    installed = msi_state(wine_prefix)
    for switches, name in [([], "per user"), (["/AllUsers"], "/AllUsers")]:
        installers.run_setup(6, f"setup {name} over the package", *switches)
        unchanged(f"setup {name} over the package changed the prefix", installed, wine_prefix, msi_state)
    shutil.rmtree(wine_prefix.local_path(PER_MACHINE))
    broken = msi_state(wine_prefix)
    installers.run_setup(6, "setup over the package whose folder is deleted")
    unchanged("setup over the package whose folder is deleted changed the prefix",
              broken, wine_prefix, msi_state)
    installers.remove_package("the package removed")
    unchanged("the package's removal left the prefix otherwise than it was", clean, wine_prefix, msi_state)


# The setup program first, per user or per machine: the package leaves it
# alone (1603, saying where it is), also with the setup's folder deleted or
# its uninstaller gone; the setup program run again then repairs it.
@pytest.mark.parametrize("name, switches, folder", [
    ("per user", [], PER_USER),
    ("per machine", ["/AllUsers"], PER_MACHINE),
], ids=["per_user", "per_machine"])
def test_setup_first(wine_prefix, installers, clean, name, switches, folder):
    installers.run_setup(0, f"setup {name}", *switches)
    installed = msi_state(wine_prefix)
    installers.install_package(1603, f"the package over setup {name}")
    # Wine's msiexec logs no launch condition's message, only what the
    # package found (Windows logs the message too).
    found = re.compile(r"^Property\(S\): SETUPFOLDERPER(USER|MACHINE) = " + re.escape(folder) + "$", re.M)
    logged = installers.msiexec.logged()
    assert found.search(logged), (f"the package over setup {name}: the log names no setup's folder:\n"
                                  + "\n".join(line for line in logged.splitlines() if "SETUPFOLDER" in line))
    unchanged(f"the package over setup {name} changed the prefix", installed, wine_prefix, msi_state)
    damages = [("the folder deleted", folder), ("the uninstaller gone", folder + "\\uninstall.exe")]
    for what, damaged in damages:
        remove(wine_prefix.local_path(damaged))
        broken = msi_state(wine_prefix)
        installers.install_package(1603, f"the package over setup {name}, {what}")
        unchanged(f"the package over setup {name}, {what}, changed the prefix",
                  broken, wine_prefix, msi_state)
        installers.run_setup(0, f"setup {name} repairing {what}", *switches)
        unchanged(f"setup {name} repairing {what} left the prefix otherwise than its install",
                  installed, wine_prefix, msi_state)
    installers.uninstall(folder)
    unchanged(f"setup {name} removed left the prefix otherwise than it was", clean, wine_prefix, msi_state)


def test_per_user_first(wine_prefix, installers, clean):
    """Per user first: a silent per-machine setup stops (7), as the
    interactive one does, also with that install's folder deleted."""
    installers.run_setup(0, "setup per user")
    installed = msi_state(wine_prefix)
    installers.run_setup(7, "setup /AllUsers over setup per user", "/AllUsers")
    unchanged("setup /AllUsers over setup per user changed the prefix", installed, wine_prefix, msi_state)
    shutil.rmtree(wine_prefix.local_path(PER_USER))
    broken = msi_state(wine_prefix)
    installers.run_setup(7, "setup /AllUsers over setup per user whose folder is deleted", "/AllUsers")
    unchanged("setup /AllUsers over setup per user whose folder is deleted changed the prefix",
              broken, wine_prefix, msi_state)
    installers.run_setup(0, "setup per user repairing its deleted folder")
    installers.uninstall(PER_USER)
    unchanged("setup per user removed left the prefix otherwise than it was", clean, wine_prefix, msi_state)


def test_two_setups_at_once(wine_prefix, installers, clean, work):
    """Two setup programs at once: while one shows its welcome page, a
    second one stops (8) and changes nothing; Esc then cancels the first
    (1)."""
    screen = Screen(wine_prefix.session, work)
    before = screen.settled("before.png")
    first = installs.start_setup(wine_prefix, installers.setup)
    screen.changed("the first setup's welcome page", before)
    installers.run_setup(8, "a second setup while one runs")
    screen.key("Escape")
    status = installs.ended("the first setup at Esc", first)
    assert status == 1, f"the first setup cancelled at Esc: exit code {status}, not 1"
    unchanged("two setups at once changed the prefix", clean, wine_prefix, msi_state)
