"""The Debian 13 root of scripts/debian13-root.sh, for what a check must run
under Debian 13's programs: each command runs through scripts/in-debian13.sh,
in a mount namespace of its own that ends with it, seeing the host's /tmp
(and so its X displays and Wine servers) and the folders bound in."""

import os
import subprocess

SCRIPTS = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", "..", "..", "scripts"))


class Debian13Root:
    def __init__(self, *folders):
        """A root with these folders of the host in it, and the source tree."""
        self.folders = [os.path.dirname(SCRIPTS), *(os.path.realpath(folder) for folder in folders)]

    def bind(self, *folders):
        """Puts these folders of the host into the root too."""
        self.folders += [os.path.realpath(folder) for folder in folders]

    def make(self):
        """Makes the root where it is missing (minutes, once)."""
        made = subprocess.run([os.path.join(SCRIPTS, "debian13-root.sh")], capture_output=True, text=True)
        assert made.returncode == 0, f"the Debian 13 root could not be made: {made.stderr}"

    def command(self, *command):
        """The command line that runs a command inside the root, with DISPLAY
        passed on (other variables go in by env VAR=VALUE)."""
        binds = [option for folder in self.folders for option in ("--bind", folder)]
        return [os.path.join(SCRIPTS, "in-debian13.sh"), "--host-tmp", *binds, "--", *command]
