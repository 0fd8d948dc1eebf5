"""Small helpers for the checks: tools that must be installed, bounded
waits, and the folders a check works in."""

import shutil
import time

import pytest

# Every wait of the harness ends after this many seconds.
TIMEOUT = 30


def need(*tools):
    """Skips the check where a tool it runs is not installed, as in a build
    from the source tarball with only the build dependencies."""
    for tool in tools:
        if shutil.which(tool) is None:
            pytest.skip(f"{tool} is not installed (scripts/install-deps.sh installs it)")


def within(condition, what, timeout=TIMEOUT, interval=0.1):
    """Polls the condition until it returns something true, and returns
    that; fails naming what was awaited once the time is up (what may be
    a function that tells it then). For states that no event reports."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() >= deadline:
            raise AssertionError(f"not within {timeout} s: {what() if callable(what) else what}")
        time.sleep(interval)
