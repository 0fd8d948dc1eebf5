"""What a UI Automation client, as a Windows screen reader is one, gets of
the Windows program: the controls of every screen, a focus event for each
key of a walk through the quiz, and the notifications raised where the
focus stays put, compared line by line with
tests/expected/uia-under-wine.txt. It runs under Debian 13's Wine 10, in
the Debian 13 root (Debian 12's Wine 8 has no working UI Automation
client), in a Wine prefix of its own.

With KOR_UIA_RECORD=FILE, FILE gets what the client got instead, the
client waiting after each step until nothing more comes: a new expected
transcript, to be read through first."""

import difflib
import os
import subprocess

from harness.wine import WINE, windows_path

EXPECTED = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", "expected", "uia-under-wine.txt"))
# Each of the client's waits is bounded; so is the whole, should a call
# into Wine's UI Automation never return.
CLIENT_TIMEOUT = 240


def test_transcript(debian13_wine_prefix, program, uia_client, work):
    prefix = debian13_wine_prefix
    prefix.root.bind(os.path.dirname(program), os.path.dirname(uia_client))
    record = os.environ.get("KOR_UIA_RECORD")
    # The client's standard error is the log it follows (uia-client.cpp).
    log = os.path.join(work, "wine.log")
    argv, env = prefix.command(WINE, uia_client, *(["--record"] if record else []), windows_path(program),
                               windows_path(log))
    with open(EXPECTED) as expected, open(log, "w") as errors:
        try:
            client = subprocess.run(argv, env=env, stdin=expected, stdout=subprocess.PIPE, stderr=errors,
                                    text=True, timeout=CLIENT_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the client did not end within {CLIENT_TIMEOUT} s\n" + wine_log(log)) from None
    with open(EXPECTED) as file:
        wanted = file.read()
    if record:
        with open(record, "w") as file:
            file.write(client.stdout)
        assert client.returncode == 0, f"the client ended with status {client.returncode}\n{wine_log(log)}"
        return
    difference = "".join(difflib.unified_diff(wanted.splitlines(True), client.stdout.splitlines(True),
                                              EXPECTED, "got"))
    assert client.returncode == 0 and not difference, \
        f"the UI Automation client got otherwise (status {client.returncode}):\n{difference}{wine_log(log)}"


def wine_log(path):
    """The end of Wine's log of the program, less its notifications."""
    with open(path, errors="replace") as file:
        lines = [line for line in file.read().splitlines() if "UiaRaiseNotificationEvent" not in line]
    return "The end of Wine's log of the program:\n" + "\n".join(lines[-20:])
