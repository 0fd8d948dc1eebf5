"""What the checks of the Windows installers share: the setup program and
msiexec run in a Wine prefix, wanting an exit code; the installed
program's files; the installed program's terms screen."""

import os
import pwd
import re
import subprocess

from .wine import windows_path

# The user whose folder in C:\\users Wine names for this machine's user, and
# the user's Start menu, where the setup program per user and Wine's msiexec
# put the shortcut.
USER = pwd.getpwuid(os.geteuid()).pw_name
USER_MENU = f"C:\\users\\{USER}\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs"
TERMS_SCREEN = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", "..", "expected",
                                             "terms-screen-wine.png"))


def run_setup(prefix, setup, code, what, *switches):
    """Runs a setup program silently with a command line as typed at a
    prompt, wanting that exit code. (Wine would quote a "/D=" with a blank
    in it, and NSIS takes /D= only unquoted.)"""
    line = " ".join([os.path.basename(setup), "/S", *switches])
    prefix.expect(code, what, "cmd", "/c", line, cwd=os.path.dirname(setup))


def start_setup(prefix, setup):
    """A setup program as a user starts it, in the background."""
    return prefix.start(os.path.basename(setup), cwd=os.path.dirname(setup))


def ended(what, process, timeout=30):
    """The exit code of a program started in the background, once it has
    ended, within 30 seconds."""
    try:
        return process.wait(timeout)
    except subprocess.TimeoutExpired:
        raise AssertionError(f"{what}: no end within {timeout} seconds") from None


class Msiexec:
    """Wine's msiexec in a prefix, each run with a verbose log."""

    def __init__(self, prefix, folder):
        self.prefix = prefix
        self.log = os.path.join(folder, "msiexec.log")

    def __call__(self, code, what, *arguments):
        """Runs msiexec, wanting that exit code; the log's end is shown where
        it is another."""
        status = self.prefix.run("msiexec", *arguments, "/l*v", windows_path(self.log),
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if status != code % 256:
            tail = "\n".join(self.logged().splitlines()[-20:]) if os.path.exists(self.log) else ""
            raise AssertionError(f"{what}: msiexec exit code {status}, not {code} ({code % 256})\n{tail}")

    def logged(self):
        """The log, read once Wine's processes have ended: once, under a full
        make test-windows, a check failed on a log that held the line a
        moment later."""
        self.prefix.wait()
        with open(self.log, encoding="utf-8", errors="replace") as file:
            return file.read().replace("\r", "")


def holds_program(prefix):
    """The prefix's files whose name is the program's."""
    return [os.path.join(folder, name)
            for folder, names, files in os.walk(os.path.join(prefix.folder, "drive_c"))
            for name in names + files if re.search("kor.*review", name, re.I)]


def same_file(path, other):
    """Whether two files have the same bytes."""
    if not os.path.isfile(path):
        return False
    with open(path, "rb") as one, open(other, "rb") as two:
        return one.read() == two.read()


def registry(prefix, *query):
    """What reg query says, blanks squeezed, or an empty text where the key
    or value is missing."""
    done = prefix.output("reg", "query", *query)
    if done.returncode == 1 and "Unable to find the specified registry" in done.stdout:
        return ""
    assert done.returncode == 0, \
        f"reg query {' '.join(query)}: status {done.returncode}: {done.stdout}{done.stderr}"
    return re.sub(" +", " ", done.stdout)


def start_program(prefix, screen, what, folder):
    """Starts the installed program and returns it once it shows the terms
    screen as expected, within 30 seconds."""
    program = prefix.start(prefix.local_path(folder + "\\kor-review.exe"))
    differing = screen.shows(TERMS_SCREEN)
    assert differing == "0", \
        f"{what}: the installed program's screen differs from {TERMS_SCREEN} in {differing} pixels"
    return program


def stop_program(prefix, program):
    prefix.run("taskkill", "/f", "/im", "kor-review.exe",
               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    program.wait()
