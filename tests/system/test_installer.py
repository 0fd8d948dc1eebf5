"""The installer and the uninstaller under Wine, each row in a prefix and on
a display of its own, for each kind of install in the table below: a
silent install puts down the program, its shortcut and its Apps & features
entry; a second run upgrades the install where it is, old program file
included, and makes no second copy; the installed program shows the terms
screen; while it runs, a silent install and a silent uninstall end with
exit code 3 and change nothing, and (per user) an install from the
keyboard, cancelled at the request to close the program, ends with 1 and
changes nothing; an uninstall followed at once by an install leaves a
whole install; a silent uninstall returns with the program, shortcut and
entry gone and, once its own file is removed, leaves the prefix as it was
(%TEMP% included). Then the failures that change nothing, a damaged
install, and the version information of the installer and of the
uninstaller."""

import dataclasses
import os
import re
import shutil
import time

import pytest

from harness import installs, prefix_state, tools
from harness.installs import USER_MENU, run_setup, same_file
from harness.prefix_state import unchanged
from harness.screenshots import Screen

ENTRY = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\KOR Review"
ALL_MENU = "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs"
OLDER_VERSION = "0.9.0"


@dataclasses.dataclass
class Kind:
    name: str
    switches: list
    folder: str
    registry: str
    menu: str
    # Later runs name the mode, never the folder: an upgrade finds it.
    mode: list
    # An earlier version refused over this one, then allowed.
    downgrade: bool = False
    # A per-user install beside this one, silent and from the keyboard.
    per_user_beside: bool = False
    # An install from the keyboard cancelled while the program runs.
    cancel_from_keyboard: bool = False


KINDS = [
    Kind("per user", [], f"C:\\users\\{installs.USER}\\AppData\\Local\\Programs\\KOR Review", "HKCU",
         USER_MENU, [], downgrade=True, cancel_from_keyboard=True),
    Kind("custom folder", ["/D=C:\\Apps\\KOR Review"], "C:\\Apps\\KOR Review", "HKCU", USER_MENU, []),
    Kind("per machine", ["/AllUsers"], "C:\\Program Files\\KOR Review", "HKLM", ALL_MENU, ["/AllUsers"],
         per_user_beside=True),
]


class Setup:
    """The setup program of this build in a prefix, and what it installs."""

    def __init__(self, prefix, setup, older, version, program, work):
        self.prefix, self.path, self.older = prefix, setup, older
        self.version, self.program = version, program
        self.screen = Screen(prefix.session, work)

    def install(self, code, what, *switches):
        run_setup(self.prefix, self.path, code, what, *switches)

    def installed(self, what, folder, registry, menu, version=None):
        """The program installed there, with its shortcut and entry (of this
        version, or of the version given)."""
        prefix = self.prefix
        assert same_file(prefix.local_path(folder + "\\kor-review.exe"), self.program), \
            f"{what}: {folder}\\kor-review.exe is not the program built"
        assert os.path.isfile(prefix.local_path(folder + "\\uninstall.exe")), \
            f"{what}: no {folder}\\uninstall.exe"
        assert os.path.isfile(prefix.local_path(menu + "\\KOR Review.lnk")), f"{what}: no shortcut in {menu}"
        values = installs.registry(prefix, f"{registry}\\{ENTRY}")
        for value in ["DisplayName REG_SZ KOR Review", f"DisplayVersion REG_SZ {version or self.version}",
                      "Publisher REG_SZ KOR Review Project", f"DisplayIcon REG_SZ {folder}\\kor-review.exe,0",
                      f"InstallLocation REG_SZ {folder}", "EstimatedSize REG_DWORD",
                      f'UninstallString REG_SZ "{folder}\\uninstall.exe"',
                      f'QuietUninstallString REG_SZ "{folder}\\uninstall.exe" /S']:
            assert value in values, f"{what}: the Apps & features entry lacks: {value}\n{values}"

    def old_program_file(self, folder):
        """Puts an old program file in the install's place."""
        shutil.copy(self.prefix.local_path("C:\\windows\\system32\\notepad.exe"),
                    self.prefix.local_path(folder + "\\kor-review.exe"))


def no_command_processor(what, prefix):
    """No command processor (or ping) runs with this prefix, as one that
    deletes a file after its program has ended would."""
    for process in os.listdir("/proc"):
        try:
            with open(f"/proc/{process}/environ", "rb") as file:
                if f"WINEPREFIX={prefix.folder}".encode() not in file.read().split(b"\0"):
                    continue
            with open(f"/proc/{process}/cmdline", "rb") as file:
                line = file.read().replace(b"\0", b" ").decode(errors="replace")
        except (OSError, ValueError):
            continue
        assert not re.search(r"(^|[\\/ ])(cmd|ping)(\.exe)? ", line, re.I), \
            f"{what}: a command processor runs: {line}"


@pytest.fixture
def setup(wine_prefix, setup_program, older_setup_program, version, program, work):
    tools.need("import", "compare", "xdotool")
    return Setup(wine_prefix, setup_program, older_setup_program, version, program, work)


@pytest.fixture
def clean(wine_prefix):
    """The prefix's state before any install."""
    wine_prefix.wait()
    assert not installs.holds_program(wine_prefix), "the prefix holds the program before the install"
    return prefix_state.state(wine_prefix)


@pytest.mark.parametrize("kind", KINDS, ids=[kind.name.replace(" ", "_") for kind in KINDS])
def test_kinds(wine_prefix, setup, clean, kind):
    prefix, name, folder = wine_prefix, kind.name, kind.folder
    where = (folder, kind.registry, kind.menu)
    state = prefix_state.state

    setup.install(0, f"{name}: install", *kind.switches)
    setup.installed(f"{name}: install", *where)
    fresh = state(prefix)

    # Upgrade: an old program file is replaced, and nothing else changes.
    setup.old_program_file(folder)
    setup.install(0, f"{name}: upgrade", *kind.mode)
    setup.installed(f"{name}: upgrade", *where)
    unchanged(f"{name}: the upgrade left the prefix otherwise than the install did", fresh, prefix)

    # Repair: with the program file gone, the installer run again puts it
    # back where the program is installed, and changes nothing else.
    os.remove(prefix.local_path(folder + "\\kor-review.exe"))
    setup.install(0, f"{name}: repair", *kind.mode)
    setup.installed(f"{name}: repair", *where)
    unchanged(f"{name}: the repair left the prefix otherwise than the install did", fresh, prefix)

    if kind.downgrade:
        # An earlier version is refused over this one (exit code 4) unless
        # /AllowDowngrade asks for it; this one then upgrades it.
        run_setup(prefix, setup.older, 4, f"{name}: downgrade")
        unchanged(f"{name}: the refused downgrade changed the prefix", fresh, prefix)
        run_setup(prefix, setup.older, 0, f"{name}: downgrade with /AllowDowngrade", "/AllowDowngrade")
        setup.installed(f"{name}: downgrade with /AllowDowngrade", *where, OLDER_VERSION)
        setup.install(0, f"{name}: upgrade from {OLDER_VERSION}")
        unchanged(f"{name}: the upgrade from {OLDER_VERSION} left the prefix otherwise than the install did",
                  fresh, prefix)
    if kind.per_user_beside:
        per_user_beside(prefix, setup, kind, fresh)

    # While the program runs, the files are checked at once, the registry
    # once it has ended.
    program = installs.start_program(prefix, setup.screen, name, folder)
    running = prefix_state.files(prefix)
    setup.install(3, f"{name}: install with the program running", *kind.mode)
    unchanged(f"{name}: the install with the program running changed the prefix",
              running, prefix, prefix_state.files)
    prefix.expect(3, f"{name}: uninstall with the program running", folder + "\\uninstall.exe", "/S")
    unchanged(f"{name}: the uninstall with the program running changed the prefix",
              running, prefix, prefix_state.files)
    if kind.cancel_from_keyboard:
        # As a user, from the keyboard: Enter on the welcome page, Esc for
        # the request to close the program, Enter to close the page that
        # says the install was aborted.
        what = f"{name}: the install cancelled at the request to close the program"
        before = setup.screen.settled("before.png")
        started = installs.start_setup(prefix, setup.path)
        setup.screen.changed(f"{name}: the installer's window", before)
        setup.screen.press("Return", f"{name}: Next on the welcome page")
        setup.screen.press("Escape", f"{name}: Cancel of the request to close the program")
        setup.screen.press("Return", f"{name}: Close of the aborted install")
        status = installs.ended(what, started)
        assert status == 1, f"{what}: exit code {status}, not 1"
        unchanged(f"{what} changed the prefix", running, prefix, prefix_state.files)
    installs.stop_program(prefix, program)
    unchanged(f"{name}: the runs refused while the program ran changed the prefix", fresh, prefix)

    # An uninstall and at once an install, as a deployment script may run
    # them: the install is whole, its uninstaller included.
    prefix.expect(0, f"{name}: uninstall before a reinstall", folder + "\\uninstall.exe", "/S")
    setup.install(0, f"{name}: install at once after an uninstall", *kind.switches)
    prefix.wait()
    setup.installed(f"{name}: install at once after an uninstall", *where)
    unchanged(f"{name}: the install at once after an uninstall left the prefix otherwise than the first",
              fresh, prefix)

    prefix.expect(0, f"{name}: uninstall", folder + "\\uninstall.exe", "/S")
    no_command_processor(f"{name}: uninstall", prefix)
    # When it returns, the program, its shortcut and its entry are gone.
    assert not os.path.exists(prefix.local_path(folder + "\\kor-review.exe")), \
        f"{name}: the uninstall returned before the program was gone"
    assert not os.path.exists(prefix.local_path(kind.menu + "\\KOR Review.lnk")), \
        f"{name}: the uninstall returned before the shortcut was gone"
    assert not installs.registry(prefix, f"{kind.registry}\\{ENTRY}"), \
        f"{name}: the uninstall returned before the Apps & features entry was gone"
    unchanged(f"{name}: the uninstall left the prefix otherwise than it was", clean, prefix)


def per_user_beside(prefix, setup, kind, fresh):
    """One install in a user's view: a per-user install where the program is
    installed for all users stops, silently with exit code 5, ..."""
    what = f"per user beside {kind.name}"
    where = (kind.folder, kind.registry, kind.menu)
    setup.install(5, what)
    unchanged(f"{what}: the prefix changed", fresh, prefix)
    # ... and from the keyboard, Yes at its question upgrades the install
    # for all users (Enter: Yes, then Next on the welcome page; on the
    # finish page Alt+R unticks "Run KOR Review", Enter: Finish).
    setup.old_program_file(kind.folder)
    before = setup.screen.settled("before.png")
    started = installs.start_setup(prefix, setup.path)
    setup.screen.changed(f"{what}: the question", before)
    setup.screen.press("Return", f"{what}: Yes")
    setup.screen.key("Return")
    for _ in range(60):
        if same_file(prefix.local_path(kind.folder + "\\kor-review.exe"), setup.program):
            break
        time.sleep(0.5)
    setup.screen.press("alt+r", f"{what}: Run KOR Review unticked on the finish page")
    setup.screen.key("Return")
    status = installs.ended(f"{what}, upgraded from the keyboard", started)
    assert status == 0, f"{what}, upgraded from the keyboard: exit code {status}, not 0"
    setup.installed(f"{what}, upgraded from the keyboard", *where)
    unchanged(f"{what}, upgraded from the keyboard: the prefix differs from the install's", fresh, prefix)


# Failures change nothing: an install folder that cannot be made (under a
# file), an uninstaller that belongs to no install.
@pytest.mark.parametrize("what, program, switches", [
    ("install into a folder that cannot be made", "setup", ["/D=C:\\windows\\win.ini\\KOR Review"]),
    ("uninstaller of no install", "uninstall.exe", ["/S"]),
], ids=["folder_cannot_be_made", "uninstaller_of_no_install"])
def test_failures(wine_prefix, setup, clean, what, program, switches):
    if program == "setup":
        setup.install(2, what, *switches)
    else:
        wine_prefix.expect(2, what, os.path.join(os.path.dirname(setup.path), program), *switches)
    unchanged(f"{what}: a failed run changed the prefix", clean, wine_prefix)


def test_damaged_install(wine_prefix, setup, clean):
    """A damaged install in a folder that the installer made: over it, a
    downgrade is refused all the same and changes nothing; a repair takes
    at most 6 s longer than an upgrade, for it waits for no ended uninstall
    (that wait would add 12 s); an upgrade that cannot write a file (a
    folder in the way of uninstall.exe.new) fails with exit code 2 and
    leaves the install as it was; and once the install folder was deleted
    and repaired, the uninstall removes every folder that the first install
    made."""
    prefix, state = wine_prefix, prefix_state.state
    folder = "C:\\Apps\\KOR Review"
    local = prefix.local_path(folder)
    setup.install(0, "damaged: install", f"/D={folder}")
    fresh = state(prefix)
    started = time.monotonic()
    setup.install(0, "damaged: upgrade")
    upgrade = time.monotonic() - started

    os.remove(os.path.join(local, "kor-review.exe"))
    damaged = state(prefix)
    run_setup(prefix, setup.older, 4, "damaged: downgrade")
    unchanged("damaged: the refused downgrade changed the prefix", damaged, prefix)
    started = time.monotonic()
    setup.install(0, "damaged: repair")
    repair = time.monotonic() - started
    print(f"damaged: upgrade {upgrade * 1000:.0f} ms, repair {repair * 1000:.0f} ms")
    assert repair <= upgrade + 6, f"damaged: the repair took {repair:.1f} s, the upgrade {upgrade:.1f} s"
    unchanged("damaged: the repair left the prefix otherwise than the install did", fresh, prefix)

    os.mkdir(os.path.join(local, "uninstall.exe.new"))
    blocked = state(prefix)
    setup.install(2, "damaged: upgrade that cannot write uninstall.exe.new")
    unchanged("damaged: the failed upgrade changed the prefix", blocked, prefix)
    os.rmdir(os.path.join(local, "uninstall.exe.new"))

    shutil.rmtree(local)
    setup.install(0, "damaged: repair of the deleted folder")
    setup.installed("damaged: repair of the deleted folder", folder, "HKCU", USER_MENU)
    prefix.expect(0, "damaged: uninstall", folder + "\\uninstall.exe", "/S")
    unchanged("damaged: the uninstall after the repair left the prefix otherwise than it was", clean, prefix)


def version_information(path):
    """A program file's version strings, "name=value", and its fixed file
    version as "fixed=a.b.c.d"."""
    pefile = pytest.importorskip("pefile")
    # Its resources alone: the whole program takes seconds to parse.
    pe = pefile.PE(path, fast_load=True)
    pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]])
    lines = [f"{name.decode()}={value.decode()}"
             for info in getattr(pe, "FileInfo", [[]])[0]
             for table in getattr(info, "StringTable", [])
             for name, value in table.entries.items()]
    fixed = pe.VS_FIXEDFILEINFO[0]
    return lines + ["fixed=%d.%d.%d.%d" % (fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF,
                                          fixed.FileVersionLS >> 16, fixed.FileVersionLS & 0xFFFF)]


# The version information of each file names what it is, and this product.
# The installer packs the build's uninstall.exe as it is, the file read here.
NAMED = {
    "setup": ["FileDescription=KOR Review Setup", "OriginalFilename={name}", "InternalName={name}"],
    "uninstaller": ["FileDescription=KOR Review Uninstaller", "OriginalFilename=uninstall.exe",
                    "InternalName=uninstall.exe"],
}
PRODUCT = ["ProductName=KOR Review", "CompanyName=KOR Review Project", "FileVersion={version}",
           "ProductVersion={version}", "fixed={version}.0", "{copyright}"]


@pytest.mark.parametrize("file, line", [(file, line) for file in NAMED for line in NAMED[file] + PRODUCT],
                         ids=[f"{file}-{line.split('=')[0].strip('{}')}" for file in NAMED
                              for line in NAMED[file] + PRODUCT])
def test_version_information(setup_program, program, version, file, line):
    path = setup_program if file == "setup" else os.path.join(os.path.dirname(setup_program), "uninstall.exe")
    copyright = next(line for line in version_information(program) if line.startswith("LegalCopyright="))
    line = line.format(name=os.path.basename(setup_program), version=version, copyright=copyright)
    information = version_information(path)
    assert line in information, \
        f"{os.path.basename(path)}: version information lacks {line}\n" + "\n".join(information)
