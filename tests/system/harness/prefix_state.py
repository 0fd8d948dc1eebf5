"""The state of a Wine prefix, for checks that an install or uninstall
changed nothing else: its files, its registry, and the MSI's view of both.
A state is a list of lines; unchanged compares the prefix with one kept."""

import difflib
import hashlib
import os
import re
import stat

# find's letters for the kinds of file.
_KINDS = {stat.S_IFREG: "f", stat.S_IFDIR: "d", stat.S_IFLNK: "l", stat.S_IFIFO: "p", stat.S_IFSOCK: "s"}


def files(prefix):
    """Every file of the prefix's drive C: with its kind and size, and
    checksums of the files in the install folders."""
    drive = os.path.join(prefix.folder, "drive_c")
    entries, sums = [_entry(drive, drive)], []
    for folder, names, file_names in os.walk(drive):
        for name in names + file_names:
            path = os.path.join(folder, name)
            entries.append(_entry(drive, path))
            relative = "./" + os.path.relpath(path, drive)
            if "/KOR Review/" in relative and stat.S_ISREG(os.lstat(path).st_mode):
                with open(path, "rb") as file:
                    sums.append(f"{hashlib.md5(file.read()).hexdigest()}  {relative}")
    return sorted(entries) + sorted(sums, key=lambda line: line.split("  ", 1)[1])


def state(prefix):
    """Those files, and every registry key and value of the user's and the
    machine's software, once Wine's processes have ended and the registry
    is saved: read from its files, without the times of change. (Wine
    rewrites a display driver's date in HKLM\\System at each start; nothing
    of the program is there.)"""
    prefix.wait()
    user = _registry(os.path.join(prefix.folder, "user.reg"))
    machine, keep = [], False
    for line in _registry(os.path.join(prefix.folder, "system.reg")):
        if line.startswith("["):
            keep = line.startswith("[Software\\\\")
        if keep:
            machine.append(line)
    return files(prefix) + user + machine


def msi_state(prefix):
    """That state less what differs between two installs of the MSI alone:
    the random name msiexec gives its copy of the package, the install's
    date, and the package's source list (where it was last installed from,
    which a repair notes)."""
    kept, skip = [], False
    for line in state(prefix):
        line = re.sub(r"(Installer(\\\\|/))[0-9a-f]+\.msi", r"\1kept.msi", line)
        line = re.sub(r'^"InstallDate"="[0-9]+"', '"InstallDate"=""', line)
        if line.startswith("["):
            skip = "\\SourceList" in line
        if not skip:
            kept.append(line)
    return kept


def unchanged(what, kept, prefix, view=state):
    """The prefix, as the view takes it, is in the state kept, or a failure
    tells what with the difference."""
    now = view(prefix)
    difference = list(difflib.unified_diff(kept, now, "kept", "now", lineterm="", n=1))
    assert now == kept, f"{what}:\n" + "\n".join(difference[:40])


def _entry(drive, path):
    info = os.lstat(path)
    relative = "." if path == drive else "./" + os.path.relpath(path, drive)
    return f"{_KINDS.get(stat.S_IFMT(info.st_mode), '?')} {info.st_size} {relative}"


def _registry(path):
    with open(path, encoding="utf-8", errors="surrogateescape") as file:
        lines = file.read().splitlines()
    return [re.sub(r"^(\[.*\]) [0-9]*$", r"\1", line) for line in lines if not line.startswith("#time=")]
