"""The program on an X display driven from the keyboard, as a user drives
it: a screen found by its caption and given the keyboard, then keys
pressed and text typed (xdotool's XTEST events, which go where the
keyboard is, as a user's keys do)."""


def show(session, caption):
    """Waits for the screen with that caption (a regular expression for
    the whole title), gives it the keyboard and returns its window."""
    window = session.wait_window(caption)
    session.xdotool("windowfocus", "--sync", window)
    return window


def press(session, *keys, delay=None):
    """Presses the keys (xdotool's names, such as Return or ctrl+v) one
    after another, with that many milliseconds between them."""
    session.xdotool("key", *(["--delay", str(delay)] if delay is not None else []), *keys)


def type_text(session, text):
    session.xdotool("type", text)
