"""An X display of one's own for a check: an Xvfb, a window manager, a
session bus, the programs run on it, and the end of everything started
here (stop(), which the x_session fixture calls whatever the check's
outcome)."""

import os
import select
import subprocess
import tempfile
import time

from .tools import TIMEOUT, within


class XSession:
    def __init__(self):
        self.display = None
        self.bus_address = None
        self._processes = []
        self._logs = tempfile.TemporaryDirectory(prefix="kor-review-x-session.")

    def start_display(self, screen="1280x1024x24", *options):
        """Starts an Xvfb with that screen (WIDTHxHEIGHTxDEPTH) on a display
        number it picks itself, and returns once it takes clients.

        The server listens on its abstract socket alone, which every X
        client on Linux tries first: -displayfd takes no lock file, and a
        server that starts or ends removes socket files by number, so a
        file of its own could be lost to another server coming or going.
        -noreset keeps the server up when its last client leaves, which
        would otherwise drop the connections still in their handshake."""
        command = ["Xvfb", "-displayfd", "{fd}", "-noreset", "-nolisten", "tcp",
                   "-nolisten", "unix", "-screen", "0", screen, *options]
        number = self._start_and_read(command, "Xvfb")
        self.display = f":{number}"
        return self.display

    def socket_name(self):
        """The name of the display's socket in the abstract namespace
        (strace shows it as sun_path=@"NAME")."""
        return f"/tmp/.X11-unix/X{self.display[1:]}"

    def start_window_manager(self):
        """Starts openbox and returns once it manages windows: a window
        mapped before then may stay unmapped. Openbox runs its startup
        command at that moment; the command writes into a pipe read here."""
        fifo = os.path.join(self._logs.name, f"openbox-ready-{len(self._processes)}")
        os.mkfifo(fifo)
        reader = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
        try:
            self._track(["openbox", "--startup", f"sh -c 'echo ready > {fifo}'"],
                        env=self.environment())
            self._read_line(reader, "openbox")
        finally:
            os.close(reader)
            os.unlink(fifo)

    def start_session_bus(self):
        """Starts a session bus and returns its address once it takes
        connections."""
        self.bus_address = self._start_and_read(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address={fd}"],
            "the session bus")
        return self.bus_address

    def environment(self, **changes):
        """The caller's environment on this display and bus, with the
        changes given (a value of None removes the variable)."""
        env = dict(os.environ)
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        if self.display:
            env["DISPLAY"] = self.display
        if self.bus_address:
            env["DBUS_SESSION_BUS_ADDRESS"] = self.bus_address
        for name, value in changes.items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        return env

    def start(self, command, **popen):
        """Starts a program, ended by stop() if it is still running then."""
        popen.setdefault("env", self.environment())
        process = subprocess.Popen(command, **popen)
        self._processes.append(process)
        return process

    def start_service(self, command, name, **popen):
        """Starts a program that writes a line on its standard output once
        it serves; returns the process once it has."""
        process = self.start(command, stdout=subprocess.PIPE, **popen)
        self._read_line(process.stdout.fileno(), name)
        return process

    def wait_window(self, title, timeout=TIMEOUT, **changes):
        """The id of a viewable window whose whole title matches the regular
        expression, once there is one; on another display where the changes
        to the environment name one (as environment() takes them)."""
        env = self.environment(**changes)

        def search():
            # xdotool gives up when a window it walks past is destroyed: the
            # next try looks again.
            found = self.windows("--name", f"^{title}$", **changes)
            return found[0] if found else None

        return within(search, f"a window titled {title!r} on {env.get('DISPLAY')}", timeout)

    def windows(self, *criteria, **changes):
        """The ids of the viewable windows that xdotool's search criteria
        find now (none where the search fails), on another display where the
        changes to the environment name one."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", *criteria],
                               env=self.environment(**changes), capture_output=True, text=True,
                               timeout=TIMEOUT)
        return found.stdout.split()

    def xdotool(self, *arguments):
        """Runs an xdotool command on this display: keys and typing go to the
        window that has the keyboard. Its failure or hang fails the check,
        naming the call."""
        what = f"xdotool {' '.join(arguments)} on {self.display}"
        try:
            subprocess.run(["xdotool", *arguments], env=self.environment(), check=True,
                           timeout=TIMEOUT, capture_output=True, text=True)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"{what} did not end within {TIMEOUT} s") from None
        except subprocess.CalledProcessError as failed:
            raise AssertionError(f"{what} failed: {failed.stderr.strip()}") from None

    def stop(self):
        """Ends every process started here, last started first, and waits
        until each has ended; one still there after the timeout is killed.
        Removes the servers' output."""
        for process in reversed(self._processes):
            if process.poll() is None:
                process.terminate()
        for process in self._processes:
            try:
                process.wait(TIMEOUT)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        self._processes = []
        self._logs.cleanup()

    def _track(self, command, **popen):
        log = open(os.path.join(self._logs.name, f"{len(self._processes)}-{command[0]}.log"), "w")
        with log:
            return self.start(command, stdout=log, stderr=subprocess.STDOUT, **popen)

    def _start_and_read(self, command, name):
        """Starts the server with the write end of a pipe in place of {fd},
        and returns the first line it writes there."""
        reader, writer = os.pipe()
        try:
            command = [part.replace("{fd}", str(writer)) for part in command]
            self._track(command, pass_fds=(writer,))
            os.close(writer)
            writer = None
            return self._read_line(reader, name)
        finally:
            os.close(reader)
            if writer is not None:
                os.close(writer)

    def _read_line(self, fd, name):
        deadline = time.monotonic() + TIMEOUT
        data = b""
        while b"\n" not in data:
            left = deadline - time.monotonic()
            ready, _, _ = select.select([fd], [], [], max(left, 0))
            chunk = os.read(fd, 4096) if ready else b""
            if not ready or (not chunk and self._processes[-1].poll() is not None):
                raise AssertionError(f"{name} did not start within {TIMEOUT} s: {self._output()}")
            data += chunk
            if not chunk:
                # The fifo's writer has not opened it yet.
                time.sleep(0.05)
        return data.decode().split("\n")[0].strip()

    def _output(self):
        """What the servers started here wrote, for a failure's message."""
        logs = sorted(name for name in os.listdir(self._logs.name) if name.endswith(".log"))
        return "".join(open(os.path.join(self._logs.name, name)).read() for name in logs) or "(nothing)"


def unused_display():
    """A display that no server uses now, by socket file or abstract name."""
    with open("/proc/net/unix") as table:
        abstract = {line.split()[-1] for line in table if line.split()[-1].startswith("@")}
    number = 9999
    while os.path.exists(f"/tmp/.X11-unix/X{number}") or f"@/tmp/.X11-unix/X{number}" in abstract:
        number += 1
    return f":{number}"
