"""The real program in Wayland sessions of weston, mutter (GNOME) and KWin
(KDE), each compositor nested in an X display of its own with its XWayland,
once with Qt's Wayland platform plugin (qt6-wayland) and once without it,
and in a session without XWayland, on native Wayland; the user sets no
platform. One row each: the terms screen is shown, centred on the work area
where the compositor lets a client place its window; Enter with no click
presses "I Agree"; the quiz screen is centred too, the compositor offers
minimise but no maximise, and a double click on its title bar leaves its
size alone and the program running (on native Wayland: a click on the
maximise button of Qt's own title bar); Esc ends the program with status 0;
stderr stays empty; the compositor ends well with its session, and nothing
of the session is left.

Every row talks to its own compositor: the session proves that the
displays it hands the program are the compositor's, and the program's
window is found on XWayland and not on the nesting Xvfb."""

import glob
import os
import re
import shutil
import subprocess
import time
from dataclasses import dataclass

import pytest

from harness import compositor as compositors
from harness.compositor import Compositor, nestable
from harness.tools import TIMEOUT, need, within


@dataclass(frozen=True)
class Expected:
    """What a compositor does that the rows look for. The compositors are
    nested, and their title bars and placement read, as the versions this
    check was measured with allow."""

    compositor: Compositor
    # The window is centred where the client asks (weston places every
    # window itself).
    places_as_asked: bool
    # The compositor tells the frame extents, and what its title bar and
    # menu offer; weston tells neither, and the client area stands for the
    # frame.
    tells_frame: bool
    # On native Wayland it leaves the title bar to Qt and passes the nested
    # pointer's motion on: KWin draws its own, which offers no maximise for
    # a window of fixed size, and nested mutter tells the client no motion
    # after the pointer's first entry.
    qt_title_bar: bool
    # The height of the title bar above the client area where the frame
    # extents are not told.
    title_bar: int = 0


COMPOSITORS = [
    Expected(compositors.WESTON, places_as_asked=False, tells_frame=False, qt_title_bar=True,
             title_bar=24),
    Expected(compositors.MUTTER, places_as_asked=True, tells_frame=True, qt_title_bar=False),
    Expected(compositors.KWIN, places_as_asked=True, tells_frame=True, qt_title_bar=False),
]
# With qt6-wayland, or with its platform plugins hidden.
XWAYLAND_ROWS = [pytest.param(expected, plugin, id=f"{expected.compositor.name}/{plugin}")
                 for expected in COMPOSITORS for plugin in ("with", "without")]
NATIVE_ROWS = [pytest.param(expected, id=expected.compositor.name) for expected in COMPOSITORS]


def qt_core(program):
    """The toolkit's core library that the program runs with."""
    libraries = subprocess.run(["ldd", program], capture_output=True, text=True, check=True).stdout
    return os.path.realpath(re.search(r"libQt6Core\.so\S* => (\S+)", libraries).group(1))


def qt_version(program):
    """The toolkit's version, from its library's file name."""
    return tuple(int(part) for part in qt_core(program).split(".so.")[1].split("."))


@pytest.fixture
def plugins(program):
    """The toolkit's folder of platform plugins; the check is skipped
    without qt6-wayland's."""
    folder = os.path.join(os.path.dirname(qt_core(program)), "qt6", "plugins", "platforms")
    if not os.path.exists(os.path.join(folder, "libqwayland-generic.so")):
        pytest.skip(f"qt6-wayland is not installed (no libqwayland-generic.so in {folder})")
    return folder


@pytest.fixture
def namespace():
    """The command that runs a program in a mount namespace of its own."""
    command = ["unshare", "--mount"] if os.getuid() == 0 else ["unshare", "--user", "--map-root-user", "--mount"]
    if subprocess.run([*command, "true"], capture_output=True).returncode != 0:
        pytest.skip(f"no mount namespace of its own ({' '.join(command)})")
    return command


def need_nestable(compositor, folder):
    need("Xvfb", "Xwayland", "xdotool", "xprop", "xwininfo", "dbus-daemon", "unshare")
    usable, version = nestable(compositor, folder)
    if not usable:
        pytest.skip(version)


def tool(env, *command):
    """What an X tool prints."""
    return subprocess.run(command, env=env, capture_output=True, text=True, timeout=TIMEOUT).stdout


class Program:
    """The program started in the session, its output in files."""

    def __init__(self, session, command, env):
        self.stdout = os.path.join(session.folder, "stdout")
        self.stderr = os.path.join(session.folder, "stderr")
        with open(self.stdout, "w") as out, open(self.stderr, "w") as err:
            self.process = session.x.start(command, env=env, stdout=out, stderr=err)

    def running(self):
        return self.process.poll() is None

    def state(self):
        """Whether it runs, and what it wrote, for a failure's message."""
        return f"the program {'runs' if self.running() else 'ended'}; stderr: {self.own_stderr()[:2000]}"

    def lines(self):
        with open(self.stderr, errors="replace") as err:
            return err.read().splitlines()

    def protocol(self):
        """The Wayland requests and events that the client library writes
        to stderr under WAYLAND_DEBUG, each line beginning with its time in
        brackets (libwayland 1.21 names objects as wl_surface@5, 1.23 as
        wl_surface#5)."""
        return [line for line in self.lines() if line.startswith("[")]

    def own_stderr(self):
        """The rest of stderr: the program's own."""
        return "\n".join(line for line in self.lines() if not line.startswith("["))

    def assert_ends_well(self):
        """Ended, with status 0, having written nothing to stderr."""
        try:
            status = self.process.wait(TIMEOUT)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the program did not end on Esc within {TIMEOUT} s; {self.state()}") from None
        assert status == 0, f"the program ended with status {status}: {self.own_stderr()[:2000]}"
        assert self.own_stderr() == "", f"the program wrote to stderr: {self.own_stderr()[:2000]}"


class OnXWayland:
    """The program on the session's XWayland, seen and driven by X tools
    there."""

    def __init__(self, session, program, expected):
        self.session = session
        self.program = program
        self.expected = expected
        self.env = session.xwayland_env()

    def window_of(self, title):
        """The program's window with that caption, on XWayland and not on
        the nesting Xvfb. Mutter 48 draws a frame in a window of its own
        with the client's title, which names the client's window."""
        try:
            window = self.session.x.wait_window(title, DISPLAY=self.session.xwayland,
                                                XAUTHORITY=self.session.xauthority)
        except AssertionError as error:
            raise AssertionError(f"{error}; {self.program.state()}") from None
        nesting = tool(self.session.x.environment(), "xdotool", "search", "--name", f"^{title}$").split()
        assert nesting == [], f"windows titled {title!r} on the nesting Xvfb {self.session.x.display} " \
                              f"too: {nesting}"
        framed_for = re.search(r"window id # (\S+)", tool(self.env, "xprop", "-id", window, "_MUTTER_FRAME_FOR"))
        return framed_for.group(1) if framed_for else window

    def client_area(self, window):
        """X Y WIDTH HEIGHT of the window's client area."""
        info = tool(self.env, "xwininfo", "-id", window)
        return tuple(int(re.search(rf"{field}:\s+(-?\d+)", info).group(1))
                     for field in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))

    def frame_extents(self, window):
        """LEFT RIGHT TOP BOTTOM as the compositor tells them, or None."""
        told = re.search(r"= (.*)", tool(self.env, "xprop", "-id", window, "_NET_FRAME_EXTENTS"))
        return tuple(int(part) for part in told.group(1).split(", ")) if told else None

    def work_area(self):
        told = re.search(r"= (.*)", tool(self.env, "xprop", "-root", "_NET_WORKAREA"))
        if told:
            return tuple(int(part) for part in told.group(1).split(", ")[:4])
        width, height = tool(self.env, "xdotool", "getdisplaygeometry").split()
        return 0, 0, int(width), int(height)

    def framed(self, window, title):
        """LEFT TOP WIDTH HEIGHT of the frame on the screen, once the
        compositor has framed the window."""
        if self.expected.tells_frame:
            within(lambda: self.frame_extents(window), f"{self.expected.compositor.name} framing {title!r}")
        left, right, top, bottom = self.frame_extents(window) or (0, 0, 0, 0)
        x, y, width, height = self.client_area(window)
        return x - left, y - top, width + left + right, height + top + bottom

    def placement(self, window, title):
        """The frame and the work area, and whether the frame is centred on
        it."""
        x, y, width, height = self.framed(window, title)
        area = self.work_area()
        told = f"frame {width} x {height} at {x},{y} on a work area of {area[2]} x {area[3]} at {area[0]},{area[1]}"
        centred = x == area[0] + (area[2] - width) // 2 and y == area[1] + (area[3] - height) // 2
        return centred, told

    def expect_centred(self, title):
        """The screen with that caption is shown, framed and centred on the
        work area where the compositor places a client's window as it asks;
        returns its window."""
        window = self.window_of(title)
        if self.expected.places_as_asked:
            within(lambda: self.placement(window, title)[0],
                   lambda: f"{title!r} centred: {self.placement(window, title)[1]}")
        print(f"{title!r}: {self.placement(window, title)[1]}")
        return window

    def expect_fixed(self, window):
        """The maximise that a user would try leaves the window at its size
        and the program running. Where the compositor tells what its title
        bar and menu offer, maximise is not among it, minimise is; a double
        click on the title bar may maximise the window, which must take its
        size back."""
        name = self.expected.compositor.name
        x, y, width, height = self.client_area(window)
        actions = tool(self.env, "xprop", "-id", window, "_NET_WM_ALLOWED_ACTIONS")
        assert "MAXIMIZE" not in actions, f"{name} offers to maximise the window: {actions}"
        if self.expected.tells_frame:
            assert "_NET_WM_ACTION_MINIMIZE" in actions, f"{name} offers no minimise: {actions}"
        extents = self.frame_extents(window)
        top = extents[2] if extents else self.expected.title_bar
        self.xdo("mousemove", "--sync", str(x + width // 2), str(y - top // 2), "click", "--repeat", "2",
                 "--delay", "100", "1")
        time.sleep(1)
        within(lambda: self.client_area(window)[2:] == (width, height),
               lambda: f"maximised, the window going back from {width} x {height}: it is "
                       f"{' x '.join(map(str, self.client_area(window)[2:]))}")
        assert self.program.running(), f"the program ended when maximised: {self.program.state()}"

    def xdo(self, *arguments):
        subprocess.run(["xdotool", *arguments], env=self.env, check=True, timeout=TIMEOUT)


class OnNative:
    """The program on the compositor's own Wayland display, driven through
    the nested compositor's window on the outer X display, and watched by
    its Wayland requests and events."""

    def __init__(self, session, program, expected):
        self.session = session
        self.program = program
        self.expected = expected

    def xo(self, *arguments):
        subprocess.run(["xdotool", *arguments], env=self.session.x.environment(), check=True, timeout=TIMEOUT)

    def titled_and_focused(self, title):
        """The window has the title and then the keyboard's focus."""
        lines = self.program.protocol()
        titled = [i for i, line in enumerate(lines) if f'set_title("{title}")' in line]
        return titled and any(re.search(r"wl_keyboard[@#]\d+\.enter\(", line) for line in lines[titled[0]:])

    def expect_shown(self, title):
        """The screen with that caption is shown: its window has the title
        and then the keyboard's focus."""
        within(lambda: self.titled_and_focused(title),
               lambda: f"{title!r} shown with the focus; {self.program.state()}")
        print(f"{title!r}: shown, focused")

    def pointer_on_surface(self):
        """The pointer's place on the program's surface, as its last enter
        or motion event told it: X Y, whole pixels."""
        events = self.pointer_events()
        if not events:
            return None
        told = re.search(r", (-?\d+)\.\d+, (-?\d+)\.\d+\)$", events[-1])
        return int(told.group(1)), int(told.group(2))

    def pointer_events(self):
        return [line for line in self.program.protocol() if re.search(r"wl_pointer[@#]\d+\.(enter|motion)\(", line)]

    def locate_surface(self):
        """The screen position of the program's surface (its title bar
        included), found by moving the pointer over a grid of the nested
        screen until the surface tells the pointer on it, and then once
        more, a few pixels on, to the place that tells the pointer exactly
        there."""
        for y in (128, 384, 640, 896):
            for x in (160, 480, 800, 1120):
                events = len(self.pointer_events())
                self.xo("mousemove", "--sync", str(x), str(y))
                time.sleep(0.3)
                if len(self.pointer_events()) <= events:
                    continue
                at_x, at_y = self.pointer_on_surface()
                self.xo("mousemove", "--sync", str(x + 3), str(y + 3))
                within(lambda: self.pointer_on_surface() == (at_x + 3, at_y + 3),
                       "the pointer's place on the surface told")
                return x - at_x, y - at_y
        raise AssertionError("the program's surface is nowhere on the screen")

    def told_size(self):
        """The window's size as the program last told it to the compositor
        (title bar included): WIDTH HEIGHT."""
        told = [line for line in self.program.protocol() if "set_window_geometry(" in line]
        return tuple(map(int, re.search(r", (\d+), (\d+)\)$", told[-1]).groups())) if told else None

    def configured_size(self):
        """The size the compositor last configured (0 0: the client's
        choice)."""
        told = [line for line in self.program.protocol() if re.search(r"xdg_toplevel[@#]\d+\.configure\(", line)]
        return tuple(map(int, re.search(r"configure\((\d+), (\d+),", told[-1]).groups())) if told else None

    def restored_to(self, size):
        return self.told_size() == size and self.configured_size() in ((0, 0), size)

    def expect_fixed(self, qt):
        """A click on the maximise button of Qt's own title bar (the second
        of its buttons from the right) reaches the compositor as a request
        to maximise, and the window comes back to its size, unmaximised,
        with the program running."""
        if not self.expected.qt_title_bar:
            return
        # Before 6.7 the toolkit keeps a maximised window at its size hints,
        # a size that weston takes as a protocol error.
        if qt < (6, 7):
            print(f"not maximised: Qt {'.'.join(map(str, qt))} keeps the window at its fixed size, which weston refuses")
            return
        size = self.told_size()
        left, top = self.locate_surface()
        self.xo("mousemove", "--sync", str(left + size[0] - 40), str(top + 15))
        within(lambda: self.pointer_on_surface() == (size[0] - 40, 15), "the pointer on the maximise button")
        self.xo("click", "1")
        within(lambda: any("set_maximized()" in line for line in self.program.protocol()),
               "the click asking for a maximise")
        time.sleep(1)
        within(lambda: self.restored_to(size) or not self.program.running(),
               lambda: f"maximised, the window back at {size}: it stays at {self.told_size()}, "
                       f"configured {self.configured_size()}")
        assert self.program.running(), f"the program ended when maximised: {self.program.state()}"
        print(f"maximised from the title bar, back at {size}")


@pytest.mark.parametrize("expected, plugin", XWAYLAND_ROWS)
def test_on_xwayland(expected, plugin, program, plugins, namespace, compositor_session):
    session = compositor_session
    need_nestable(expected.compositor, session.folder)
    hide = []
    if plugin == "without":
        # The rows without qt6-wayland hide its platform plugins in a mount
        # namespace of the program's own: QT_QPA_PLATFORM_PLUGIN_PATH would
        # not do, for the toolkit looks for a platform in that folder first
        # and then in its own plugin folder all the same, and uninstalling
        # the package would take it from every other program on the machine.
        shown = os.path.join(session.folder, "platforms")
        os.mkdir(shown)
        for plugin_file in glob.glob(os.path.join(plugins, "*.so")):
            if not os.path.basename(plugin_file).startswith("libqwayland-"):
                shutil.copy(plugin_file, shown)
        hide = ["sh", "-c", 'mount --bind "$0" "$1" && shift && exec "$@"', shown, plugins]
    session.start(expected.compositor, xwayland=True)
    on_x = OnXWayland(session, Program(session, [*namespace, *hide, program], session.environment()), expected)
    on_x.expect_centred("KOR Review Program")
    on_x.xdo("key", "Return")  # I Agree, with no click
    window = on_x.expect_centred("KOR Limitations")
    on_x.expect_fixed(window)
    on_x.xdo("key", "Escape")  # Exit
    on_x.program.assert_ends_well()
    session.end()


@pytest.mark.parametrize("expected", NATIVE_ROWS)
def test_native(expected, program, plugins, compositor_session):
    """Without XWayland. In a sanitizer build, leaks are not looked for:
    Qt's Wayland platform leaves objects of libwayland-client allocated at
    the end (in Qt 6.4 too), which no code of the program's makes; every
    other run of the suite looks for leaks."""
    session = compositor_session
    need_nestable(expected.compositor, session.folder)
    session.start(expected.compositor, xwayland=False)
    env = session.environment(ASAN_OPTIONS="detect_leaks=0", WAYLAND_DEBUG="client")
    native = OnNative(session, Program(session, [program], env), expected)
    # The keyboard goes where the outer pointer is: on the nested screen.
    native.xo("mousemove", "--sync", "640", "512")
    native.expect_shown("KOR Review Program")
    native.xo("key", "Return")  # I Agree, with no click
    native.expect_shown("KOR Limitations")
    native.expect_fixed(qt_version(program))
    native.xo("key", "Escape")  # Exit
    native.program.assert_ends_well()
    session.end()
