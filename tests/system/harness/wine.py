"""A Wine prefix of a check's own: a linked copy of the build's prefix (which
scripts/wine-run.sh makes first where it is missing) with a Wine server of
its own, on the display of an XSession; stop() ends its Wine server and
removes the copy. Where a Debian 13 root is given, Wine is that root's and
every Wine command runs inside it."""

import os
import shutil
import subprocess
import tempfile

WINE_RUN = os.path.join(os.path.dirname(__file__), "..", "..", "..", "scripts", "wine-run.sh")
# Wine's 64-bit loader itself: the wine wrapper would ask for 32-bit Wine.
WINE = "/usr/lib/wine/wine64"
# A Windows program's run is bounded by this many seconds.
RUN_TIMEOUT = 120


def windows_path(path):
    """The Windows path (on drive Z:) of a path of this machine."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class WinePrefix:
    def __init__(self, base, session, root=None):
        self.base = os.path.abspath(base)
        self.session = session
        self.root = root
        self.folder = None

    def open(self):
        """Makes the copy and starts the display; Wine's own desktop window
        places and focuses the windows (the prefix names it), so the
        display has no window manager."""
        os.makedirs(os.path.dirname(self.base), exist_ok=True)
        self.folder = tempfile.mkdtemp(prefix=os.path.basename(self.base) + "-run.",
                                       dir=os.path.dirname(self.base))
        self.session.start_display("1280x1024x24")
        self._check(os.path.realpath(WINE_RUN), self.base, "--copy", self.folder)

    def command(self, *command):
        """The command line and environment that run a command of this
        machine (or of the root) with this prefix and display."""
        variables = {
            "WINEPREFIX": self.folder,
            "WINEDEBUG": os.environ.get("WINEDEBUG", "-all"),
            # Wine here neither offers to install Mono and Gecko nor copies
            # the Start menu into this machine's menus.
            "WINEDLLOVERRIDES": "mscoree,mshtml=;winemenubuilder.exe=d",
            "WINE": WINE,
        }
        if self.root:
            return self.root.command("env", *(f"{name}={value}" for name, value in variables.items()),
                                     *command), self.session.environment()
        # The Qt tests' switch of wine-run.sh and the platform of the
        # Linux suites are not the Windows program's.
        return list(command), self.session.environment(**variables, KOR_WINE_TEST=None, QT_QPA_PLATFORM=None)

    def run(self, *command, cwd=None, timeout=RUN_TIMEOUT, **popen):
        """Runs a Windows program to its end and returns its exit status
        (of which this machine keeps the lowest 8 bits)."""
        argv, env = self.command(WINE, *command)
        try:
            return subprocess.run(argv, env=env, cwd=cwd, timeout=timeout, **popen).returncode
        except subprocess.TimeoutExpired:
            raise AssertionError(f"{' '.join(command)}: no end within {timeout} s") from None

    def expect(self, code, what, *command, cwd=None):
        """Runs a Windows program, wanting that exit code; what it and Wine
        wrote is shown where it is another. (Into a file, not a pipe: a
        program that the command starts and leaves running would hold a
        pipe open.)"""
        with tempfile.TemporaryFile() as written:
            status = self.run(*command, cwd=cwd, stdout=written, stderr=subprocess.STDOUT)
            written.seek(0)
            output = written.read().decode(errors="replace").replace("\r", "")
        assert status == code % 256, \
            f"{what}: exit code {status}, not {code}; {' '.join(command)} wrote:\n{output or '(nothing)'}"

    def start(self, *command, cwd=None, **popen):
        """Starts a Windows program in the background, ended at the end of
        the session if it still runs then."""
        argv, env = self.command(WINE, *command)
        return self.session.start(argv, env=env, cwd=cwd, **popen)

    def output(self, *command):
        """A Windows program run to its end, with what it wrote (Windows'
        line ends made this machine's)."""
        argv, env = self.command(WINE, *command)
        done = subprocess.run(argv, env=env, capture_output=True, text=True, timeout=RUN_TIMEOUT)
        done.stdout, done.stderr = done.stdout.replace("\r", ""), done.stderr.replace("\r", "")
        return done

    def wait(self):
        """Returns once every Wine process of the prefix has ended and the
        registry is saved."""
        self._check("wineserver", "--wait")

    def local_path(self, path):
        """The prefix's path of a Windows path on drive C:."""
        assert path.startswith("C:\\"), f"{path} is not on drive C:"
        return os.path.join(self.folder, "drive_c", *path[3:].split("\\"))

    def stop(self):
        """Ends the prefix's Wine server with all its processes, and removes
        the copy."""
        if not self.folder:
            return
        argv, env = self.command("wineserver", "--kill")
        subprocess.run(argv, env=env, stderr=subprocess.DEVNULL, timeout=RUN_TIMEOUT)
        shutil.rmtree(self.folder, ignore_errors=True)
        self.folder = None

    def _check(self, *command):
        argv, env = self.command(*command)
        done = subprocess.run(argv, env=env, capture_output=True, text=True, timeout=600)
        assert done.returncode == 0, f"{' '.join(command)}: status {done.returncode}: {done.stderr}"
