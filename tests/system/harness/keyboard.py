"""The program on an X display driven from the keyboard, as a user drives
it: a screen found by its caption and given the keyboard, then keys
pressed and text typed (xdotool's XTEST events, which go where the
keyboard is, as a user's keys do)."""

import subprocess

from .tools import TIMEOUT


def show(session, caption):
    """Waits for the screen with that caption (a regular expression for
    the whole title), gives it the keyboard and returns its window."""
    window = session.wait_window(caption)
    xdotool(session, "windowfocus", "--sync", window)
    return window


def press(session, *keys, delay=None):
    """Presses the keys (xdotool's names, such as Return or ctrl+v) one
    after another, with that many milliseconds between them."""
    xdotool(session, "key", *(["--delay", str(delay)] if delay is not None else []), *keys)


def type_text(session, text):
    xdotool(session, "type", text)


def xdotool(session, *arguments):
    what = f"xdotool {' '.join(arguments)} on {session.display}"
    try:
        subprocess.run(["xdotool", *arguments], env=session.environment(), check=True, timeout=TIMEOUT,
                       capture_output=True, text=True)
    except subprocess.TimeoutExpired:
        raise AssertionError(f"{what} did not end within {TIMEOUT} s") from None
    except subprocess.CalledProcessError as failed:
        raise AssertionError(f"{what} failed: {failed.stderr.strip()}") from None
