"""A Wayland session for a check: a compositor nested in an X display of its
own (an XSession's Xvfb), with its XWayland or without, a home and runtime
folder of its own, the session bus and what a desktop's login sets.

A session proves that its clients talk to its own compositor: the displays
it hands them are served by the compositor or a process it started (not by
the nesting Xvfb, where a compositor's XWayland that failed to bind would
leave them), and at its end the compositor must end by itself, with status
0, leaving no process of the session behind."""

import os
import re
import shutil
import signal
import socket
import subprocess
from dataclasses import dataclass

from .tools import TIMEOUT, within


@dataclass(frozen=True)
class Compositor:
    """A compositor as this harness nests it: its command, the desktop it
    stands for, and the versions whose title bars and placement the checks
    were measured with (a regular expression for its --version)."""

    name: str
    command: str
    desktop: str
    versions: str

    def program(self, folder):
        """The compositor's executable. kwin_wayland carries a file
        capability that a container's bounding set may lack, and then
        cannot be run at all; a copy in the folder carries none. Where it
        runs, it is run itself."""
        path = shutil.which(self.command)
        copy = os.path.join(folder, self.command)
        if path and not os.path.exists(copy) and _version(path) is None:
            shutil.copy(path, copy)
        return copy if os.path.exists(copy) else path

    def version(self, folder):
        """Its --version, where it is installed and runs."""
        path = self.program(folder)
        return _version(path) if path else None

    def arguments(self, session, xwayland, ready):
        """Its command line, nested in the session's X display, offering
        SOCKET and XWayland or not, running the command ready."""
        raise NotImplementedError

    def nesting(self, session):
        """What its environment tells it of the nesting display."""
        return {"DISPLAY": session.x.display}


class Weston(Compositor):
    def nesting(self, session):
        # Without /etc/localtime (a minimal root) and with TZ unset, the C
        # library looks for the file at every line weston logs, which sets
        # errno. Weston's XWayland logs that display :N is taken before it
        # reads errno, so it keeps N, and its clients reach the X server that
        # holds N by its abstract socket. With TZ set, the zone is read once.
        return {**super().nesting(session), "TZ": "UTC0"}

    def arguments(self, session, xwayland, ready):
        config = os.path.join(session.folder, "weston.ini")
        with open(config, "w") as ini:
            ini.write(f"[core]\nxwayland={str(xwayland).lower()}\nidle-time=0\n"
                      f"[shell]\npanel-position=none\n[autolaunch]\npath={ready}\nwatch=true\n")
        # Weston 14 names its backends without the file name.
        backend = "x11-backend.so" if self.version(session.folder).startswith("weston 10.") else "x11"
        width, height = NESTED
        return [self.program(session.folder), f"--backend={backend}", "--use-pixman", f"--width={width}",
                f"--height={height}", f"--socket={SOCKET}", f"--config={config}"]


class Mutter(Compositor):
    def arguments(self, session, xwayland, ready):
        return [self.program(session.folder), "--nested", "--wayland", *([] if xwayland else ["--no-x11"]),
                f"--wayland-display={SOCKET}", "--", ready]

    def nesting(self, session):
        return {**super().nesting(session), "MUTTER_DEBUG_DUMMY_MODE_SPECS": "x".join(map(str, NESTED))}


class KWin(Compositor):
    def arguments(self, session, xwayland, ready):
        width, height = NESTED
        return [self.program(session.folder), "--x11-display", session.x.display, "--socket", SOCKET,
                *(["--xwayland"] if xwayland else []), "--width", str(width), "--height", str(height),
                "--exit-with-session", ready]

    def nesting(self, session):
        return {}


# The Wayland display each session offers, in its own runtime folder.
SOCKET = "wayland-kor"
# The nested screen, smaller than the nesting one, so that a window on the
# wrong server shows in its placement too.
NESTED = (1280, 1024)
NESTING = "1344x1088x24"

# Debian 12's weston 10, mutter 43 and KWin 5; Debian 13's weston 14,
# mutter 48 and KWin 6.3.
WESTON = Weston("weston", "weston", "weston", r"weston 1[04]\.")
MUTTER = Mutter("mutter", "mutter", "GNOME", r"mutter 4[38]\.")
KWIN = KWin("kwin", "kwin_wayland", "KDE", r"kwin (5\.|6\.3\.)")


def _version(path):
    try:
        done = subprocess.run([path, "--version"], capture_output=True, text=True, timeout=TIMEOUT)
    except OSError:
        return None
    return done.stdout.strip() if done.returncode == 0 else None


class CompositorSession:
    def __init__(self, x_session, folder):
        self.x = x_session
        self.folder = folder
        self.home = os.path.join(folder, "home")
        self.runtime = os.path.join(folder, "runtime")
        self.compositor = None
        self.process = None
        self.wayland = None
        self.xwayland = None
        self.xauthority = None
        self._log = os.path.join(folder, "compositor.log")
        self._hold = None

    def start(self, compositor, xwayland):
        """Starts the compositor nested in an Xvfb of its own, with or
        without XWayland, and returns once it takes clients. It runs a
        command then, which writes the displays it was given into a pipe
        read here and waits until the session closes the pipe it holds
        open, and the compositor ends with that command."""
        self.compositor = compositor
        os.mkdir(self.home, 0o700)
        os.mkdir(self.runtime, 0o700)
        # XWayland makes its socket file in /tmp/.X11-unix, and mutter's
        # refuses a folder that others cannot write to; every X server makes
        # it so where it is missing.
        if not os.path.isdir("/tmp/.X11-unix"):
            os.makedirs("/tmp/.X11-unix", exist_ok=True)
            os.chmod("/tmp/.X11-unix", 0o1777)
        self.x.start_display(NESTING)
        self.x.start_session_bus()
        ready, hold = (os.path.join(self.folder, name) for name in ("ready", "hold"))
        os.mkfifo(ready)
        os.mkfifo(hold)
        self._hold = os.open(hold, os.O_RDWR)
        reader = os.open(ready, os.O_RDONLY | os.O_NONBLOCK)
        command = os.path.join(self.folder, "ready.sh")
        with open(command, "w") as script:
            script.write(f'#!/bin/sh\necho "$DISPLAY|$WAYLAND_DISPLAY|$XAUTHORITY" > {ready}\n'
                         f"exec cat {hold} > /dev/null\n")
        os.chmod(command, 0o755)
        try:
            with open(self._log, "w") as log:
                self.process = self.x.start(
                    compositor.arguments(self, xwayland, command),
                    env=self.environment(**compositor.nesting(self)),
                    stdout=log, stderr=subprocess.STDOUT)
            displays = self._read(reader)
        finally:
            os.close(reader)
        offered, self.wayland, xauthority = displays.split("|")
        self._assert_serves(f"its Wayland display {self.wayland!r}", os.path.join(self.runtime, self.wayland))
        self.xauthority = xauthority or None
        if not xwayland:
            return
        assert offered and offered != self.x.display, \
            f"{compositor.name} handed its clients DISPLAY={offered!r}, not an XWayland of its own " \
            f"(the nesting Xvfb is {self.x.display}); {self.output()}"
        self.xwayland = offered
        # As X clients try them: the abstract name first, then the file.
        socket_file = f"/tmp/.X11-unix/X{offered.lstrip(':').split('.')[0]}"
        self._assert_serves(f"its XWayland display {offered}", "\0" + socket_file, socket_file)

    def environment(self, **changes):
        """The session's environment for a client: its home and runtime
        folder, its bus, what a desktop's login sets; with its XWayland
        (and the authority file the compositor gave) where it has one. A
        value of None removes the variable."""
        env = {"PATH": "/usr/bin:/bin", "HOME": self.home, "XDG_RUNTIME_DIR": self.runtime,
               "LANG": "C.UTF-8", "DBUS_SESSION_BUS_ADDRESS": self.x.bus_address,
               "XDG_SESSION_TYPE": "wayland", "XDG_CURRENT_DESKTOP": self.compositor.desktop}
        if self.wayland:
            env["WAYLAND_DISPLAY"] = self.wayland
        if self.xwayland:
            env["DISPLAY"] = self.xwayland
        if self.xauthority:
            env["XAUTHORITY"] = self.xauthority
        return {name: value for name, value in {**env, **changes}.items() if value is not None}

    def xwayland_env(self):
        """The environment of an X tool on the session's XWayland."""
        return self.x.environment(DISPLAY=self.xwayland, XAUTHORITY=self.xauthority)

    def end(self):
        """Ends the session as a logout would: its command ends, and the
        compositor must end by itself within the time, with status 0 (a
        crash at its end fails the check), leaving no process of the
        session behind."""
        self._release()
        try:
            status = self.process.wait(TIMEOUT)
        except subprocess.TimeoutExpired:
            status = None
        assert status == 0, f"{self.compositor.name} ended {_told(status)} at the end of its session " \
                            f"(expected: by itself, with status 0); {self.output()}"
        # What the compositor started may take a moment to end after it.
        within(lambda: not self.leftovers(), lambda: f"the session ending: processes of it left behind: "
                                                     f"{self.leftovers()}")

    def stop(self):
        """Ends whatever of the session is still there, whatever the outcome:
        the compositor and its clients with it, and then any process with the
        session's home."""
        self._release()
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(TIMEOUT)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        for pid in self.leftovers():
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass

    def leftovers(self):
        """The processes with the session's home: their commands by process
        id."""
        found = {}
        for pid in map(int, filter(str.isdigit, os.listdir("/proc"))):
            try:
                with open(f"/proc/{pid}/environ", "rb") as environ:
                    if f"HOME={self.home}".encode() in environ.read().split(b"\0"):
                        found[pid] = _command_of(pid)
            except OSError:
                continue
        return found

    def output(self):
        """The end of what the compositor wrote, for a failure's message."""
        with open(self._log, errors="replace") as log:
            return f"{self.compositor.name} wrote: " + "".join(log.readlines()[-20:])

    def _read(self, reader):
        """The line the compositor's command writes once it takes clients."""
        data = b""

        def line():
            nonlocal data
            assert self.process.poll() is None, \
                f"{self.compositor.name} ended {_told(self.process.returncode)} before it took clients; " \
                f"{self.output()}"
            try:
                data += os.read(reader, 4096)
            except BlockingIOError:
                pass
            return b"\n" in data

        within(line, f"{self.compositor.name} taking clients; {self.output()}")
        return data.decode().split("\n")[0]

    def _assert_serves(self, what, *addresses):
        """The server that a client reaches at the first of the Unix socket
        addresses that takes connections (a leading NUL for an abstract
        name) is the compositor or a process it started: the process that
        listens there, as the kernel tells it."""
        server = None
        for address in addresses:
            with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as client:
                try:
                    client.connect(address)
                except OSError:
                    continue
                credentials = client.getsockopt(socket.SOL_SOCKET, socket.SO_PEERCRED, 12)
                server = int.from_bytes(credentials[:4], "little")
                break
        assert server is not None, f"{self.compositor.name}: nothing serves {what} at " \
                                   f"{[address.replace(chr(0), '@') for address in addresses]}"
        assert self._started_by_compositor(server), \
            f"{what} is served by process {server} ({_command_of(server)}), not by " \
            f"{self.compositor.name} (process {self.process.pid}) or one it started"

    def _started_by_compositor(self, pid):
        while pid > 1:
            if pid == self.process.pid:
                return True
            pid = _parent(pid)
        return False

    def _release(self):
        if self._hold is not None:
            os.close(self._hold)
            self._hold = None


def _parent(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return int(stat.read().rsplit(")", 1)[1].split()[1])
    except OSError:
        return 0


def _command_of(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
            return cmdline.read().replace(b"\0", b" ").decode().strip()
    except OSError:
        return "ended"


def _told(status):
    if status is None:
        return f"not within {TIMEOUT} s"
    if status < 0:
        return f"by signal {signal.Signals(-status).name}"
    return f"with status {status}"


def nestable(compositor, folder):
    """Whether the compositor is installed in a version the checks were
    measured with; the reason where it is not."""
    version = compositor.version(folder)
    if version is None:
        return False, f"{compositor.command} is not installed or does not run"
    if not re.match(compositor.versions, version):
        return False, f"{version}, not {compositor.versions}"
    return True, version
