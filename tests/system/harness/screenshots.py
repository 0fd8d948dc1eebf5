"""The screen of an X session, taken and compared with ImageMagick, for
checks that see a program only as its pixels (Wine's windows): a screen
that has settled or changed, a program's screen as expected, a key pressed
and its effect awaited. Every wait polls twice a second, 30 s at most."""

import os
import subprocess
import time

from .tools import TIMEOUT


class Screen:
    def __init__(self, session, folder):
        self.session = session
        self.folder = folder

    def shot(self, name):
        """The whole screen in a file of that name."""
        path = os.path.join(self.folder, name)
        taken = subprocess.run(["import", "-window", "root", path], env=self.session.environment(),
                               capture_output=True, text=True)
        assert taken.returncode == 0, f"no shot of the screen: {taken.stderr}"
        return path

    def settled(self, name):
        """The screen once it has settled: two shots half a second apart
        alike."""
        previous = self.shot("previous.png")
        for _ in _ticks():
            now = self.shot(name)
            if differing(now, previous) == "0":
                return now
            os.replace(now, previous)
        raise AssertionError("the screen does not settle")

    def changed(self, what, before):
        """The screen once it differs from the shot before, and has
        settled."""
        for _ in _ticks():
            if differing(self.shot("now.png"), before) != "0":
                return self.settled("now.png")
        raise AssertionError(f"{what}: nothing changed on the screen")

    def press(self, key, what):
        """Presses a key, which goes to the control that has the focus, and
        waits for the screen to show its effect."""
        before = self.settled("before.png")
        self.key(key)
        self.changed(what, before)

    def key(self, key):
        subprocess.run(["xdotool", "key", key], env=self.session.environment(), check=True)

    def shows(self, expected):
        """Whether the screen shows what the picture does, within 30 s (each
        pixel within 10 %); the number of pixels that differ, as a text."""
        count = "unknown"
        for _ in _ticks():
            try:
                shot = self.shot("screen.png")
            except AssertionError:
                # A window coming or going may make a shot fail.
                continue
            count = differing(shot, expected, "-fuzz", "10%")
            if count == "0":
                break
        return count


def differing(picture, other, *options):
    """How many pixels of two pictures differ, as compare says it."""
    compared = subprocess.run(["compare", "-metric", "AE", *options, picture, other, "null:"],
                              capture_output=True, text=True)
    return compared.stderr.strip()


def _ticks():
    for _ in range(2 * TIMEOUT):
        time.sleep(0.5)
        yield
