"""The Windows Installer package under Wine's msiexec, each row in a prefix
and on a display of its own: for each kind of install, installed with /qn
it puts down the program, its shortcut and its Apps & features entry, and
the program shows the terms screen; an earlier version is refused (1603)
and changes nothing; a repair (REINSTALL=ALL) puts back a deleted program
file and changes nothing else; /x /qn leaves the prefix as it was; an
install of the earlier version, then of this one, is a major upgrade into
the same folder that leaves the prefix as a first install did. Then a
dual-purpose package, and an upgrade while the program runs. Each
msiexec's exit code is the one its row names."""

import os
import re
import subprocess

import pytest

from harness import installs, tools
from harness.prefix_state import msi_state, unchanged
from harness.screenshots import Screen
from harness.wine import windows_path

UNINSTALL = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"
PER_MACHINE = "C:\\Program Files\\KOR Review"

# A package of nothing, for msiexec's own first install.
EMPTY_PACKAGE = """<?xml version="1.0" encoding="utf-8"?>
<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">
  <Product Id="6D1F7E52-6A3C-4E7B-9C55-0E61A8E0D5B1" Name="Empty" Language="1033" Version="1.0.0"
           Manufacturer="Nobody" UpgradeCode="0B7F3C1E-2B45-4F1A-8E6D-3C2A9F1B7E40">
    <Package InstallerVersion="500" Compressed="yes" InstallScope="perMachine"/>
    <Directory Id="TARGETDIR" Name="SourceDir">
      <Component Id="Nothing" Guid="9E3B2C1D-4A5F-4B6E-8C7D-1F2E3A4B5C6D">
        <RegistryValue Root="HKLM" Key="Software\\Empty" Name="Nothing" Type="string" Value="" KeyPath="yes"/>
      </Component>
    </Directory>
    <Feature Id="Nothing" Level="1"><ComponentRef Id="Nothing"/></Feature>
  </Product>
</Wix>
"""


@pytest.fixture
def msiexec(wine_prefix, work):
    tools.need("msiinfo", "wixl", "import", "compare")
    return installs.Msiexec(wine_prefix, work)


@pytest.fixture
def clean(wine_prefix, msiexec, work):
    """The prefix's state before any install. Wine's msiexec makes its own
    folder and keys (C:\\windows\\Installer, the Installer keys of HKLM,
    which Windows has from the start) for the first package it installs:
    made here with a package of nothing. msiexec removes the install
    folder, but leaves a folder above it that it had to make: here the
    custom folder's parent is there before."""
    source, empty = os.path.join(work, "empty.wxs"), os.path.join(work, "empty.msi")
    with open(source, "w") as file:
        file.write(EMPTY_PACKAGE)
    subprocess.run(["wixl", "-o", empty, source], check=True, stderr=subprocess.DEVNULL)
    msiexec(0, "a package of nothing", "/i", windows_path(empty), "/qn")
    msiexec(0, "a package of nothing removed", "/x", windows_path(empty), "/qn")
    wine_prefix.wait()
    assert not installs.holds_program(wine_prefix), "the prefix holds the program before the install"
    os.mkdir(wine_prefix.local_path("C:\\Apps"))
    return msi_state(wine_prefix)


@pytest.fixture
def package(msi, older_msi, version, program):
    return Package(msi, older_msi, version, program)


class Package:
    """This version's package and an earlier one's, with what an install
    of each puts down."""

    def __init__(self, msi, older_msi, version, program):
        self.path, self.older = windows_path(msi), windows_path(older_msi)
        self.msi, self.version, self.program = msi, version, program
        self.code, self.older_code = product_code(msi), product_code(older_msi)

    def installed(self, prefix, what, folder, version=None, code=None):
        """The program installed in that folder, of that version, with its
        shortcut and its one Apps & features entry. (Its size, the
        package's ARPSIZE in KiB, is EstimatedSize on Windows; Wine 8 writes
        it as Size.)"""
        version, code = version or self.version, code or self.code
        assert installs.same_file(prefix.local_path(folder + "\\kor-review.exe"), self.program), \
            f"{what}: {folder}\\kor-review.exe is not the program built"
        assert os.path.isfile(prefix.local_path(installs.USER_MENU + "\\KOR Review.lnk")), \
            f"{what}: no shortcut in {installs.USER_MENU}"
        entries = installs.registry(prefix, UNINSTALL, "/s").splitlines()
        assert entries.count(" DisplayName REG_SZ KOR Review") == 1, f"{what}: not one Apps & features entry"
        values = installs.registry(prefix, f"{UNINSTALL}\\{code}")
        size = (os.stat(self.program).st_size + 1023) // 1024
        for value in ["DisplayName REG_SZ KOR Review", f"DisplayVersion REG_SZ {version}",
                      "Publisher REG_SZ KOR Review Project", f"InstallLocation REG_SZ {folder}\\",
                      f"Size REG_SZ {size}", f"UninstallString REG_EXPAND_SZ MsiExec.exe /X{code}",
                      "NoModify REG_DWORD 0x1"]:
            assert value in values, f"{what}: the Apps & features entry lacks: {value}\n{values}"
        # The entry's icon, which msiexec keeps for Apps & features.
        assert installs.same_file(prefix.local_path(f"C:\\windows\\Installer\\{code}\\icon.ico"),
                                  os.path.join(os.path.dirname(self.msi), "kor-review.ico")), \
            f"{what}: msiexec keeps no icon for the entry"


def product_code(package):
    table = subprocess.run(["msiinfo", "export", package, "Property"], capture_output=True, text=True,
                           check=True).stdout.replace("\r", "")
    return re.search(r"^ProductCode\t(.*)$", table, re.M).group(1)


# Per user (MSIINSTALLPERUSER=1 ALLUSERS=2) is no row: Wine 8's msiexec
# resets ALLUSERS=2 to 1 and knows no MSIINSTALLPERUSER, so it installs per
# machine. It also puts a per-machine package's shortcuts into the user's
# Start menu (its ProgramMenuFolder is always the user's), and keeps every
# entry under HKLM, where Windows has those of all users.
@pytest.mark.parametrize("properties, folder", [
    ([], PER_MACHINE),
    (["INSTALLDIR=C:\\Apps\\KOR Review"], "C:\\Apps\\KOR Review"),
], ids=["per_machine", "custom_folder"])
def test_kinds(wine_prefix, msiexec, clean, package, work, properties, folder):
    msiexec(0, "install", "/i", package.path, "/qn", *properties)
    package.installed(wine_prefix, "install", folder)
    installs.stop_program(wine_prefix, installs.start_program(wine_prefix, Screen(wine_prefix.session, work),
                                                              "install", folder))
    fresh = msi_state(wine_prefix)

    msiexec(1603, "downgrade", "/i", package.older, "/qn", *properties)
    unchanged("the refused downgrade changed the prefix", fresh, wine_prefix, msi_state)

    # Repair: the program file deleted, then put back where it was. (Wine 8's
    # msiexec /f answers 1605 for a package, 1 for a product code; both
    # repair on Windows.)
    os.remove(wine_prefix.local_path(folder + "\\kor-review.exe"))
    msiexec(0, "repair", "/i", package.path, "REINSTALL=ALL", "REINSTALLMODE=omus", "/qn")
    package.installed(wine_prefix, "repair", folder)
    unchanged("the repair left the prefix otherwise than the install did", fresh, wine_prefix, msi_state)

    msiexec(0, "uninstall", "/x", package.path, "/qn")
    unchanged("the uninstall left the prefix otherwise than it was", clean, wine_prefix, msi_state)

    # A major upgrade from the earlier version, which it replaces where it
    # is, named by no property.
    msiexec(0, "install of the earlier version", "/i", package.older, "/qn", *properties)
    package.installed(wine_prefix, "install of the earlier version", folder, "0.9.0", package.older_code)
    msiexec(0, "upgrade", "/i", package.path, "/qn")
    package.installed(wine_prefix, "upgrade", folder)
    unchanged("the upgrade left the prefix otherwise than the install did", fresh, wine_prefix, msi_state)

    msiexec(0, "uninstall after the upgrade", "/x", package.path, "/qn")
    unchanged("the uninstall after the upgrade left the prefix otherwise than it was",
              clean, wine_prefix, msi_state)


def test_dual_purpose(wine_prefix, msiexec, clean, package):
    """A dual-purpose package, as Windows Installer documents one: ALLUSERS=2
    and bit 3 of the summary's Word Count (no elevation needed). Wine 8's
    msiexec, given MSIINSTALLPERUSER=1 ALLUSERS=2, installs per machine all
    the same (its log: ALLUSERS = 1), as docs/WINDOWS.md says."""
    summary = subprocess.run(["msiinfo", "suminfo", package.msi], capture_output=True, text=True,
                             check=True).stdout
    words = int(re.search(r"^Source: ([0-9]*)", summary, re.M).group(1))
    assert words & 8, f"the package's Word Count is {words}, without bit 3 (no elevation needed)"
    properties = subprocess.run(["msiinfo", "export", package.msi, "Property"], capture_output=True,
                                text=True, check=True).stdout.replace("\r", "")
    assert "ALLUSERS\t2" in properties.splitlines(), "the package's ALLUSERS is not 2"
    msiexec(0, "per user", "/i", package.path, "/qn", "MSIINSTALLPERUSER=1", "ALLUSERS=2")
    assert "Property(S): ALLUSERS = 1" in msiexec.logged().splitlines(), \
        "per user: Wine's msiexec no longer installs per machine; see docs/WINDOWS.md"
    package.installed(wine_prefix, "per user", PER_MACHINE)
    msiexec(0, "per user: uninstall", "/x", package.path, "/qn")
    unchanged("per user: the uninstall left the prefix otherwise than it was", clean, wine_prefix, msi_state)


def pending_renames(prefix):
    """The files that Windows replaces at its next start, as the registry
    keeps them (PendingFileRenameOperations)."""
    return installs.registry(prefix, "HKLM\\System\\CurrentControlSet\\Control\\Session Manager",
                             "/v", "PendingFileRenameOperations")


def test_upgrade_while_running(wine_prefix, msiexec, clean, package, work):
    """An upgrade from the earlier version while its program runs: 3010, the
    file in use replaced at the next start of Windows (here wineboot -r),
    after which the install is this version's, and its removal leaves no
    trace."""
    msiexec(0, "upgrade while running: the earlier version", "/i", package.older, "/qn")
    # Its program file made to differ from this version's, as an earlier
    # version's does (the two packages here hold one program file).
    with open(wine_prefix.local_path(PER_MACHINE + "\\kor-review.exe"), "ab") as file:
        file.write(b"x")
    running = installs.start_program(wine_prefix, Screen(wine_prefix.session, work), "upgrade while running",
                                     PER_MACHINE)
    msiexec(3010, "upgrade while running", "/i", package.path, "/qn")
    installs.stop_program(wine_prefix, running)
    assert "kor review\\kor-review.exe" in pending_renames(wine_prefix).lower(), \
        "upgrade while running: no replacement of the program at the next start\n" + pending_renames(wine_prefix)
    wine_prefix.run("wineboot", "-r", stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wine_prefix.wait()
    assert "kor review" not in pending_renames(wine_prefix).lower(), \
        "upgrade while running: the restart replaced nothing"
    package.installed(wine_prefix, "upgrade while running, after the restart", PER_MACHINE)
    msiexec(0, "upgrade while running: uninstall", "/x", package.path, "/qn")
    unchanged("upgrade while running: the uninstall left the prefix otherwise than it was",
              clean, wine_prefix, msi_state)
