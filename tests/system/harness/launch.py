"""The program under test started as a user's desktop starts it: in an
environment of only what the check gives it."""

import os


def environment(**variables):
    """A fresh environment with the variables given: the system's PATH, a
    UTF-8 locale, and the sanitizers' options of the caller (the sanitizer
    build reads them), nothing else of the caller's."""
    env = {"PATH": "/usr/bin:/bin", "LANG": "C.UTF-8"}
    for name in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"):
        env[name] = os.environ.get(name, "")
    env.update(variables)
    return env

