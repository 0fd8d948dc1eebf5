"""Orca, the screen reader, in a session of its own: on an XSession's
display, with a session bus and an accessibility bus of its own, speaking
through speech-dispatcher's dummy output module, and what it spoke read
from its debug log, one utterance a line.

Orca starts only where no other Orca of the same user runs, and looks for
one among all processes: it runs in a process namespace of its own, where
neither a real Orca nor another run of a check is seen. Everything there
ends with it. A user other than root maps itself to root of a user
namespace for that."""

import os
import re
import subprocess
import time

import pytest

from . import tools
from .tools import TIMEOUT

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"

# Orca as its --debug-file option runs it, but with its debug log written
# line by line, not in blocks: each utterance is there as it is spoken.
LAUNCHER = """
import runpy, sys
from orca import debug
debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", encoding="utf-8", buffering=1)
sys.argv = ["orca"]
runpy.run_path("/usr/bin/orca", run_name="__main__")
"""


def major_version():
    """Orca's major version, a skip where it is not installed or is of a
    version whose words are not known here."""
    tools.need("orca", "speech-dispatcher", "dbus-run-session")
    if not os.access(BUS_LAUNCHER, os.X_OK):
        pytest.skip("at-spi2-core is not installed (scripts/install-deps.sh installs it)")
    told = subprocess.run(["orca", "--version"], capture_output=True, text=True).stdout
    version = re.search(r"[0-9]+\.[0-9.]*", told)
    major = version.group(0).split(".")[0] if version else None
    if major not in ("43", "48"):
        pytest.skip(f"Orca {version.group(0) if version else 'of unknown version'}: "
                    "the phrases expected are those of Orca 43 and 48")
    return major


class Orca:
    """Orca started in its own session on the X session's display, and the
    program that it is to read started in that session too (start()), as
    on a desktop, where Orca sees the program's process. spoken(), what
    Orca said so far, GREETING first."""

    GREETING = "Screen reader on."

    # The session: Orca in the background, then the program once its path
    # comes on standard input, its exit status written when it ends. Orca
    # stays to be heard until the session is ended.
    SESSION = """
python3 -c "$0" "$1" > "$2" 2>&1 &
read -r program
"$program" > "$3" 2>&1
echo $? > "$4"
wait
"""

    def __init__(self, session, folder):
        self.major = major_version()
        self.log = os.path.join(folder, "orca.log")
        self.output = os.path.join(folder, "orca.out")
        self.program_output = os.path.join(folder, "program.out")
        self._status = os.path.join(folder, "program.status")
        self.home = os.path.join(folder, "home")
        os.makedirs(os.path.join(self.home, ".config", "speech-dispatcher"), mode=0o700)
        runtime = os.path.join(folder, "runtime")
        os.mkdir(runtime, 0o700)
        # Speech goes to the dummy output module, its sound to ALSA's null
        # device.
        with open(os.path.join(self.home, ".config", "speech-dispatcher", "speechd.conf"), "w") as conf:
            conf.write('AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\nAudioOutputMethod "alsa"\n')
        with open(os.path.join(self.home, ".asoundrc"), "w") as sound:
            sound.write("pcm.!default { type null }\n")
        isolate = ["unshare", "--pid", "--fork", "--mount-proc", "--kill-child"]
        if os.geteuid() != 0:
            isolate += ["--user", "--map-root-user"]
        # The session bus starts the accessibility bus when Orca asks for it.
        with open(os.path.join(folder, "session.err"), "w") as errors:
            self._session = session.start(
                [*isolate, "dbus-run-session", "--", "sh", "-c", self.SESSION,
                 LAUNCHER, self.log, self.output, self.program_output, self._status],
                env=self._environment(session.display, runtime), stdin=subprocess.PIPE,
                stderr=errors)
        tools.within(lambda: self.GREETING in self.spoken(), lambda: f"Orca starts: {self._said()}")

    def _environment(self, display, runtime):
        """A fresh user's environment, nothing of the real one's: home,
        settings and runtime folder. In the sanitizer build, leaks are not
        looked for: Qt's accessibility bridge keeps a copy of each key event
        until the screen reader answers, and those still waiting at the end
        stay; the program's own code is leak-checked by the other tests."""
        return {
            "PATH": "/usr/bin:/bin", "LANG": "C.UTF-8", "HOME": self.home, "DISPLAY": display,
            "XDG_RUNTIME_DIR": runtime, "XDG_CONFIG_HOME": f"{self.home}/.config",
            "XDG_DATA_HOME": f"{self.home}/.local/share", "XDG_CACHE_HOME": f"{self.home}/.cache",
            "GSETTINGS_BACKEND": "memory",
            "ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0",
            "LSAN_OPTIONS": os.environ.get("LSAN_OPTIONS", ""),
            "UBSAN_OPTIONS": os.environ.get("UBSAN_OPTIONS", ""),
        }

    def start(self, program):
        """Starts the program in Orca's session, its output to
        program_output."""
        self._session.stdin.write(f"{os.path.abspath(program)}\n".encode())
        self._session.stdin.close()

    def program_status(self, what):
        """The program's exit status once it has ended; fails naming what
        was to end it once the time is up."""
        def status():
            try:
                with open(self._status) as written:
                    text = written.read()
            except FileNotFoundError:
                return None
            return text if text.endswith("\n") else None
        return int(tools.within(status, f"{what} ending the program"))

    def spoken(self):
        """What Orca spoke, one utterance an item, blanks collapsed, the echo
        of keys left out. Orca logs an utterance as SPEECH OUTPUT: 'text'
        and its voice {...} at the end of the line, further lines of the
        text indented. Orca 43 logs the echo of a key or a typed character
        with a blank before the voice, the rest without; Orca 48 logs a
        blank before every voice, and the echo's voice without a family."""
        try:
            with open(self.log, encoding="utf-8", errors="replace") as log:
                text = log.read()
        except FileNotFoundError:
            return []
        voice = r"( voice=\S+)?\{" if self.major == "43" else r" \{'established': \w+, 'family'"
        utterance = r"SPEECH OUTPUT: '((?:[^\n]|\n[ \t])*?)'" + voice + r"[^\n]*$"
        return [" ".join(found.group(1).split()) for found in re.finditer(utterance, text, re.M)]

    def wait_for(self, count, timeout=TIMEOUT):
        """Waits until Orca has said at least that many utterances, for up
        to the timeout; says whether it has."""
        deadline = time.monotonic() + timeout
        while len(self.spoken()) < count and time.monotonic() < deadline:
            time.sleep(0.05)
        return len(self.spoken()) >= count

    def settle(self, quiet=0.2):
        """Returns once Orca has gone quiet: its debug log, in which it
        writes every event it handles, has not grown for that many seconds
        (idle, it writes one line every 2 s). Orca handles the events of a
        focus before those of less weight: what a window's controls reported
        as they were made may still be in its queue after the focus was
        said, and a key pressed then meets them."""
        last = (-1, time.monotonic())

        def quiet_for():
            nonlocal last
            size = os.path.getsize(self.log)
            if size != last[0]:
                last = (size, time.monotonic())
            return time.monotonic() - last[1] >= quiet
        tools.within(quiet_for, "Orca going quiet", interval=0.02)

    def _said(self):
        """The end of what Orca wrote, for a failure's message."""
        with open(self.output, encoding="utf-8", errors="replace") as output:
            return "".join(output.readlines()[-20:]) or "(nothing)"
