"""The program run as an ordinary user, as pilots run it: the caller
itself, or nobody where the checks run as root (as CI runs them), since
root reads and writes where a user may not and would hide what a user
meets. The folders such a user works in are made its own."""

import grp
import os
import pwd

# setpriv execs the program in its own process: the process started is the
# program's, with the caller's environment.
_AS_NOBODY = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"]


def command(*arguments):
    """The command that runs the arguments as the ordinary user."""
    return [*(_AS_NOBODY if os.geteuid() == 0 else []), *arguments]


def tools():
    """The tools that command() runs: for harness.tools.need."""
    return ["setpriv"] if os.geteuid() == 0 else []


def private_folder(path, mode=0o700):
    """Makes a folder that belongs to the ordinary user, with that mode."""
    os.mkdir(path)
    os.chmod(path, mode)
    if os.geteuid() == 0:
        os.chown(path, pwd.getpwnam("nobody").pw_uid, grp.getgrnam("nogroup").gr_gid)
    return path


def passable(path):
    """Lets the ordinary user through the folder to the folders it holds,
    without seeing what else is there."""
    os.chmod(path, 0o711)
    return path

