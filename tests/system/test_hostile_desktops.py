"""The real program started on odd desktops, each row on an X display of
its own (or none) with its own home, runtime and temporary folders, as an
ordinary user. Every row must end in a working program or in one clear
line and exit status 1, and leave no process or file behind."""

import os
import re
import signal
import subprocess
import time
from dataclasses import dataclass

import pytest

from harness import keyboard, launch, ordinary_user, tools
from harness.x_session import unused_display

# The places a row's environment and expected lines name, filled in for
# each row: {display}, {unused} (a display no server has), {home},
# {runtime}, {lib}.
DISPLAY = {"DISPLAY": "{display}"}
RUNTIME = {"XDG_RUNTIME_DIR": "{runtime}"}


class Desktop:
    """A row's own folders (home, runtime folder, temporary folder and
    working directory, each private to the ordinary user), the program
    started in them on the row's X session, and what it left behind."""

    def __init__(self, folder, session, program):
        self.folder = folder
        self.session = session
        self.program = program
        self.process = None
        os.mkdir(folder)
        self.home, self.runtime, self.tmp, self.cwd = (
            ordinary_user.private_folder(os.path.join(folder, name)) for name in ("home", "runtime", "tmp", "cwd"))
        self.places = {"home": self.home, "runtime": self.runtime, "lib": os.path.join(folder, "lib"),
                       "unused": unused_display(), "display": None}

    def start_display(self, screen, window_manager=False):
        self.places["display"] = self.session.start_display(screen)
        if window_manager:
            self.session.start_window_manager()

    def start(self, env):
        """Starts the program with the row's variables, the places they
        name filled in. TMPDIR points the toolkit's fallback runtime folder
        into the row's own folder, where its creation shows."""
        env = {name: value.format(**self.places) for name, value in env.items()}
        with open(self._output("stdout"), "w") as out, open(self._output("stderr"), "w") as err:
            self.process = self.session.start(
                ordinary_user.command(self.program), cwd=self.cwd, stdout=out, stderr=err,
                env=launch.environment(HOME=self.home, TMPDIR=self.tmp, **env))
        return self.process

    def stderr(self):
        with open(self._output("stderr"), errors="replace") as err:
            return err.read()

    def show(self, caption):
        """The screen with that caption, given the keyboard; a failure says
        what the program wrote and which of its windows the display has."""
        try:
            return keyboard.show(self.session, caption)
        except AssertionError as missing:
            tree = subprocess.run(["xwininfo", "-root", "-tree"], env=self.session.environment(),
                                  capture_output=True, text=True, timeout=tools.TIMEOUT).stdout
            state = "runs" if self.process.poll() is None else "ended"
            windows = "\n".join(line for line in tree.splitlines() if "KOR" in line) or "(none)"
            raise AssertionError(f"{missing}; the program {state}, stderr: {self.stderr()[:2000].strip()}, "
                                 f"its windows:\n{windows}") from None

    def walk(self, steps, delay=None):
        """Each screen of the steps in turn, given the keyboard, and the keys
        pressed there; returns the last screen's window."""
        for caption, keys in steps:
            window = self.show(caption)
            if keys:
                keyboard.press(self.session, *keys, delay=delay)
        return window

    def expect_clean_end(self):
        status = tools.wait_end(self.process, "the walk")
        assert status == 0, f"the program ended with status {status}: {self.stderr()}"
        assert self.stderr() == "", "the program wrote to stderr"

    def expect_one_line(self, line):
        """Status 1 and exactly one line on stderr, "kor-review: " and then a
        text that the regular expression matches."""
        status = tools.wait_end(self.process, "a failed start")
        assert status == 1, f"status {status} instead of 1; stderr: {self.stderr()[:2000]}"
        stderr = self.stderr()
        assert re.fullmatch(f"kor-review: {line}\n", stderr), f"stderr is not one line \"kor-review: {line}\""
        print(stderr, end="")

    def expect_nothing_left(self):
        left = self.leftovers()
        assert not left, "processes left behind: " + subprocess.run(
            ["ps", "-o", "pid=,args=", "-p", ",".join(map(str, left))], capture_output=True, text=True).stdout
        assert self.made_files() == [], "files made"

    def leftovers(self):
        """Processes with the row's home: those the program left behind."""
        mark = f"HOME={self.folder}/".encode()
        found = []
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open(f"/proc/{pid}/environ", "rb") as environ:
                    if any(entry.startswith(mark) for entry in environ.read().split(b"\0")):
                        found.append(int(pid))
            except OSError:
                pass  # ended meanwhile, or another user's
        return found

    def made_files(self):
        """Files in the row's folders that the program made."""
        return sorted(os.path.relpath(os.path.join(root, name), self.folder)
                      for top in (self.home, self.runtime, self.tmp, self.cwd)
                      for root, folders, files in os.walk(top) for name in folders + files)

    def _output(self, name):
        return os.path.join(self.folder, name)


@pytest.fixture
def desktop(program, work, x_session):
    tools.need("Xvfb", "xdotool", "xclip", "xprop", "xwininfo", "openbox", "dbus-daemon", "dbus-send",
               *ordinary_user.tools())
    row = Desktop(os.path.join(ordinary_user.passable(work), "desktop"), x_session, program)
    try:
        yield row
    finally:
        # What was started here ends as asked first; then whatever the
        # program left behind is killed.
        x_session.stop()
        for pid in row.leftovers():
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass


@dataclass
class Works:
    screen: str
    env: dict
    nothing_left: bool = False
    # Seconds left to the program before the first key.
    settle: float = 0


WORKS = {
    # plain X without a session bus: no daemon started, no file written;
    # the toolkit asks for the session bus once the event loop runs
    "no-session-bus": Works("1280x1024x24", {**DISPLAY, **RUNTIME}, nothing_left=True, settle=1),
    # a 15-bit screen, the least depth the program takes: it works
    "fifteen-bit-screen": Works("1024x768x15", {**DISPLAY, **RUNTIME}),
    # a 16-bit screen: it works
    "sixteen-bit-screen": Works("1024x768x16", {**DISPLAY, **RUNTIME}),
    # QT_QPA_PLATFORM set but empty, DISPLAY and WAYLAND_DISPLAY: X11, no
    # warning (where the Wayland platform is tried, its failure to find the
    # compositor is a warning on stderr)
    "empty-platform-beside-wayland": Works("1280x1024x24", {
        "QT_QPA_PLATFORM": "", "WAYLAND_DISPLAY": "wayland-0", "XDG_SESSION_TYPE": "wayland", **DISPLAY, **RUNTIME}),
    # XDG_RUNTIME_DIR unset: nothing created, no warning
    "no-runtime-folder": Works("1280x1024x24", DISPLAY, nothing_left=True),
}


@pytest.mark.parametrize("row", WORKS.values(), ids=WORKS.keys())
def test_works(desktop, row):
    desktop.start_display(row.screen)
    desktop.start(row.env)
    desktop.show("KOR Review Program")
    time.sleep(row.settle)
    keyboard.press(desktop.session, "Return")  # I Agree
    desktop.show("KOR Limitations")
    keyboard.press(desktop.session, "Escape")
    desktop.expect_clean_end()
    if row.nothing_left:
        desktop.expect_nothing_left()


@dataclass
class OneLine:
    # The screen of the row's X server, or None for no server.
    screen: str
    env: dict
    # The line after "kor-review: ", a regular expression: the program's
    # own words, then the toolkit's reason where it has one.
    line: str
    nothing_left: bool
    # From this Qt version on, the line is this one instead.
    since_qt: tuple = None
    # Libraries that the loader finds in {lib} as empty files.
    empty_libraries: tuple = ()


NO_DISPLAY = r"cannot open the display \(DISPLAY is not set\): "
NO_WAYLAND = r"cannot open the display \(platform \"wayland\"\): .+"

ONE_LINE = {
    # an 8-bit PseudoColor screen: a clear message and status 1, no crash
    "eight-bit-screen": OneLine("1024x768x8", {**DISPLAY, **RUNTIME},
                                "cannot use the display: it shows 8-bit colour, and the program needs 15-bit colour "
                                "or more", nothing_left=False),
    # DISPLAY unset: one line, status 1, no core; the toolkit's own reason
    # follows the display it could not open
    "no-display": OneLine(None, RUNTIME, NO_DISPLAY + "could not connect to display", nothing_left=True),
    # QT_QPA_PLATFORM=xcb and DISPLAY unset: the line says DISPLAY is unset
    "xcb-without-display": OneLine(None, {"QT_QPA_PLATFORM": "xcb", **RUNTIME},
                                   NO_DISPLAY + "could not connect to display", nothing_left=True),
    # DISPLAY names no server: the same
    "wrong-display": OneLine(None, {"DISPLAY": "{unused}", **RUNTIME},
                             r"cannot open the display \"{unused}\": could not connect to display {unused}",
                             nothing_left=True),
    # ... and no libxcb-cursor (a file that is no library stands in the
    # loader's way): from Qt 6.5 the toolkit's hint to install it stays
    "no-xcb-cursor": OneLine(None, {"LD_LIBRARY_PATH": "{lib}", **RUNTIME},
                             NO_DISPLAY + "could not connect to display", nothing_left=True,
                             since_qt=((6, 5), NO_DISPLAY + ".*xcb-cursor0 or libxcb-cursor0 is needed.*"),
                             empty_libraries=("libxcb-cursor.so.0",)),
    # QT_QPA_PLATFORM=wayland and no compositor: the same
    "wayland-without-compositor": OneLine(None, {"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "wayland-0",
                                                 **RUNTIME}, NO_WAYLAND, nothing_left=True),
    # ... and DISPLAY set: the platform named is obeyed, not X11's
    "wayland-named-beside-x": OneLine("1280x1024x24", {"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "wayland-0",
                                                       **DISPLAY, **RUNTIME}, NO_WAYLAND, nothing_left=False),
    # WAYLAND_DISPLAY and no DISPLAY: Wayland is tried, X11 not forced: no
    # compositor, or without qt6-wayland no plugin for it
    "wayland-without-x": OneLine(None, {"WAYLAND_DISPLAY": "wayland-0", "XDG_SESSION_TYPE": "wayland", **RUNTIME},
                                 NO_DISPLAY + r'.*(Failed to create wl_display|Could not find the Qt platform '
                                 r'plugin "wayland").*', nothing_left=True),
}


@pytest.mark.parametrize("row", ONE_LINE.values(), ids=ONE_LINE.keys())
def test_one_line(desktop, row):
    if row.screen:
        desktop.start_display(row.screen)
    if row.empty_libraries:
        os.mkdir(desktop.places["lib"])
        for library in row.empty_libraries:
            open(os.path.join(desktop.places["lib"], library), "w").close()
    line = row.line
    if row.since_qt and qt_version(desktop.program) >= row.since_qt[0]:
        line = row.since_qt[1]
    desktop.start(row.env)
    desktop.expect_one_line(line.format(**desktop.places))
    if row.nothing_left:
        desktop.expect_nothing_left()


def qt_version(program):
    """The version of the Qt that the program runs with, from its library's
    name, as numbers."""
    libraries = subprocess.run(["ldd", program], capture_output=True, text=True, check=True).stdout
    core = re.search(r"^\s*libQt6Core\S* => (\S+)", libraries, re.MULTILINE)
    assert core, f"the program links no libQt6Core: {libraries}"
    return tuple(int(part) for part in os.path.realpath(core[1]).split(".so.")[1].split("."))


# The session bus at a folder, with no address in the environment: the
# program, started with the variables given, connects to it.
BUS = {
    # the session bus only at $XDG_RUNTIME_DIR/bus, where a systemd desktop
    # has it: the program finds and uses it
    "bus-in-runtime-folder": ("{runtime}", RUNTIME),
    # XDG_RUNTIME_DIR unset, the bus in the private home that the program
    # takes for that folder: it is looked for there once it has
    "bus-in-home": ("{home}", {}),
}


@pytest.mark.parametrize("folder, env", BUS.values(), ids=BUS.keys())
def test_bus_found(desktop, folder, env):
    bus = os.path.join(folder.format(**desktop.places), "bus")
    desktop.start_display("1280x1024x24")
    with open(os.path.join(desktop.folder, "bus.log"), "w") as log:
        daemon = desktop.session.start(
            ordinary_user.command("dbus-daemon", "--session", "--nofork", f"--address=unix:path={bus}"),
            stdout=log, stderr=subprocess.STDOUT)
    tools.within(lambda: os.path.exists(bus) or daemon.poll() is not None, "the session bus's socket")
    assert os.path.exists(bus), \
        f"dbus-daemon did not start (status {daemon.poll()}): {open(os.path.join(desktop.folder, 'bus.log')).read()}"
    desktop.start({**DISPLAY, **env})
    desktop.show("KOR Review Program")
    tools.within(lambda: desktop.process.pid in bus_clients(bus),
                 f"the program connected to the session bus at {bus}")
    keyboard.press(desktop.session, "Return")
    desktop.show("KOR Limitations")
    keyboard.press(desktop.session, "Escape")
    desktop.expect_clean_end()


def bus_clients(bus):
    """The processes of the bus's clients, as the bus daemon knows them,
    asked as the program's user."""

    def call(method, *arguments):
        return subprocess.run(
            ordinary_user.command("dbus-send", f"--bus=unix:path={bus}", "--print-reply",
                                  "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                                  f"org.freedesktop.DBus.{method}", *arguments),
            env=launch.environment(), capture_output=True, text=True, timeout=tools.TIMEOUT).stdout

    names = re.findall(r'"(:[0-9.]+)"', call("ListNames"))
    return {int(pid) for name in names for pid in re.findall(r"uint32 (\d+)",
                                                              call("GetConnectionUnixProcessID", f"string:{name}"))}


# Another client destroys a screen's window: the program ends, status 0.
# The walk to that screen: each screen's caption and the keys pressed
# there; the last screen's window is destroyed.
TO_TERMS = [("KOR Review Program", [])]
TO_QUIZ = [("KOR Review Program", ["Return"]), ("KOR Limitations", [])]  # I Agree
# Next Question 36 times, each answer judged by Enter in the box.
TO_COMPLETION = [("KOR Review Program", ["Return"]), ("KOR Limitations", ["Return", "Return"] * 35 + ["Return"]),
                 (r"KOR Quit or Continue\?", [])]
DESTROYED = {"destroyed-terms": TO_TERMS, "destroyed-quiz": TO_QUIZ, "destroyed-completion": TO_COMPLETION}


@pytest.mark.parametrize("walk", DESTROYED.values(), ids=DESTROYED.keys())
def test_destroyed(desktop, walk):
    desktop.start_display("1280x1024x24")
    desktop.start({**DISPLAY, **RUNTIME})
    window = desktop.walk(walk, delay=5)
    destroyed_at = time.monotonic()
    desktop.session.xdotool("windowclose", window)
    status = tools.wait_end(desktop.process, "the destroy")
    print(f"ended {(time.monotonic() - destroyed_at) * 1000:.0f} ms after the destroy")
    assert status == 0, f"status {status} after the destroy: {desktop.stderr()}"
    assert desktop.stderr() == "", "the program wrote to stderr"


def test_small_screen(desktop):
    """A 640 x 480 screen under a window manager: the title bar on the
    screen."""
    desktop.start_display("640x480x24", window_manager=True)
    desktop.start({**DISPLAY, **RUNTIME})
    for caption in ("KOR Review Program", "KOR Limitations"):
        window = desktop.show(caption)
        # The client area's corner on the screen, less the frame's left and top.
        corner = x_output(desktop, "xwininfo", "-id", window)
        x = int(re.search(r"Absolute upper-left X: +(-?\d+)", corner)[1])
        y = int(re.search(r"Absolute upper-left Y: +(-?\d+)", corner)[1])
        extents = tools.within(lambda: re.search(r"= (\d+), (\d+), (\d+), (\d+)", x_output(
            desktop, "xprop", "-id", window, "_NET_FRAME_EXTENTS")), "a frame from the window manager")
        left, top = int(extents[1]), int(extents[3])
        print(f'"{caption}": frame at {x - left},{y - top}')
        assert x - left >= 0 and y - top >= 0, \
            f'"{caption}": the frame starts at {x - left},{y - top}, off the screen'
        keyboard.press(desktop.session, "Return")  # I Agree, then Next Question
    keyboard.press(desktop.session, "Escape")
    desktop.expect_clean_end()


def x_output(desktop, *command):
    return subprocess.run(command, env=desktop.session.environment(), capture_output=True, text=True,
                          timeout=tools.TIMEOUT).stdout


def test_open_home(desktop):
    """XDG_RUNTIME_DIR unset, a home of mode 0755: not taken for the runtime
    folder. The toolkit's own fallback folder stands, and nothing blames the
    home."""
    os.chmod(desktop.home, 0o755)
    desktop.start_display("1280x1024x24")
    desktop.start(DISPLAY)
    desktop.show("KOR Review Program")
    keyboard.press(desktop.session, "Tab", "Tab", "space")  # Exit Program
    status = tools.wait_end(desktop.process, "Exit Program")
    assert status == 0, f"the program ended with status {status}: {desktop.stderr()}"
    assert desktop.home not in desktop.stderr(), "a warning names the home folder"


def test_big_paste(desktop):
    """10 MB pasted into the answer box: small, idle again, still judged."""
    desktop.start_display("1280x1024x24")
    desktop.start({**DISPLAY, **RUNTIME})
    desktop.walk([("KOR Review Program", ["Return"]),  # I Agree
                  ("KOR Limitations", ["Return"])])  # Next Question: the focus in the answer box
    paste = os.path.join(desktop.folder, "paste")
    with open(paste, "w") as text:
        text.write("4" * 10_000_000)
    # xclip holds the clipboard until the program has taken the text (a
    # request for the list of formats, as the wait below makes, does not
    # count).
    clip = desktop.session.start(["xclip", "-selection", "clipboard", "-loops", "1", "-quiet", "-i", paste],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    tools.within(lambda: subprocess.run(["xclip", "-selection", "clipboard", "-o", "-t", "TARGETS"],
                                        env=desktop.session.environment(), capture_output=True,
                                        timeout=tools.TIMEOUT).returncode == 0, "xclip holding the clipboard")
    keyboard.press(desktop.session, "ctrl+v")
    try:
        clip.wait(tools.TIMEOUT)
    except subprocess.TimeoutExpired:
        raise AssertionError(f"the program did not take the paste within {tools.TIMEOUT} s") from None
    time.sleep(1)
    before = cpu_ticks(desktop.process.pid)
    time.sleep(1)
    busy = cpu_ticks(desktop.process.pid) - before
    peak = peak_kib(desktop.process.pid)
    print(f"10 MB pasted: CPU {busy} ticks in the second after the first, peak resident memory {peak // 1024} MiB")
    # A clock tick is a hundredth of a second: idle is under a tenth.
    assert busy <= 10, f"still busy a second after the paste: {busy} ticks in a second"
    # The sanitizers' shadow memory makes resident memory no measure.
    if not os.environ.get("ASAN_OPTIONS"):
        assert peak <= 150 * 1024, f"peak resident memory {peak // 1024} MiB, over 150 MiB"
    keyboard.press(desktop.session, "Return")  # Enter Answer: judged
    keyboard.press(desktop.session, "Return")  # Next Question
    keyboard.press(desktop.session, "Escape")  # Exit
    desktop.expect_clean_end()


def cpu_ticks(pid):
    """CPU time of the process in clock ticks, user and system."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def peak_kib(pid):
    """Peak resident memory of the process in KiB."""
    with open(f"/proc/{pid}/status") as status:
        return int(re.search(r"^VmHWM:\s+(\d+)", status.read(), re.MULTILINE)[1])
