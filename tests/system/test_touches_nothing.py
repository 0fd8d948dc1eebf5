"""The program run as a user would, on a display and a session bus of its
own, under strace, through a whole pass from the keyboard: neither it nor
any process it starts writes, creates or removes a file or folder, or
opens a socket other than to the X server and the session bus."""

import glob
import os
import re

from harness import keyboard, launch, tools

# The calls traced: every one that could write, create or remove, or reach
# out.
TRACED = ("open,openat,openat2,creat,truncate,mknod,mknodat,mkdir,mkdirat,rmdir,unlink,unlinkat,"
          "rename,renameat,renameat2,link,linkat,symlink,symlinkat,socket,socketpair,connect,bind")

# What the toolkit does itself, each matched as a whole traced line.
ALLOWED = [
    # Qt makes sure that the runtime folder of the session exists.
    'mkdir("{runtime}", 0700) = -1 EEXIST (File exists)',
]


def test_a_whole_quiz(program, work, x_session):
    tools.need("Xvfb", "xdotool", "strace", "dbus-daemon")
    # A fresh user: empty home, private runtime folder, as a desktop session has.
    home, runtime = (os.path.join(work, name) for name in ("home", "runtime"))
    for folder in (home, runtime):
        os.mkdir(folder, 0o700)
    x_session.start_display("1280x1024x24")
    bus_address = x_session.start_session_bus()
    bus_socket = re.match(r"unix:path=([^,]*)", bus_address)
    assert bus_socket, f"unexpected session bus address {bus_address}"

    # LeakSanitizer (in the sanitizer build) stops the world with ptrace,
    # which strace already holds; the other tests check for leaks.
    env = launch.environment(HOME=home, XDG_RUNTIME_DIR=runtime, DISPLAY=x_session.display,
                              DBUS_SESSION_BUS_ADDRESS=bus_address)
    env["ASAN_OPTIONS"] += ":detect_leaks=0"
    traced = x_session.start(["strace", "-f", "-ff", "-qq", "-o", os.path.join(work, "trace"),
                              "-e", f"trace={TRACED}", program], env=env)

    keyboard.show(x_session, "KOR Review Program")
    keyboard.press(x_session, "Return")  # I Agree
    keyboard.show(x_session, "KOR Limitations")
    for _ in range(35):
        keyboard.press(x_session, "Return")  # Next Question
        keyboard.type_text(x_session, "40")
        keyboard.press(x_session, "Return")  # Enter Answer
    keyboard.press(x_session, "Return")  # the 36th Next Question
    keyboard.show(x_session, r"KOR Quit or Continue\?")
    keyboard.press(x_session, "Escape")  # Exit
    status = tools.wait_end(traced, "Esc")
    assert status == 0, f"the program ended on Esc with status {status}"

    trace = []
    for name in sorted(glob.glob(os.path.join(work, "trace.*"))):
        with open(name) as calls:
            trace += calls.read().splitlines()
    allowed = {line.format(runtime=runtime) for line in ALLOWED}
    touched = [line for line in trace
               if touches(line, x_session.socket_name(), bus_socket[1]) and line not in allowed]
    assert not touched, "the program touched the system:\n" + "\n".join(touched)
    print(f"touches nothing: {len(trace)} calls traced")


def touches(line, x_socket, bus_socket):
    """Whether the traced call writes, creates or removes, makes a socket
    that is not a Unix one, or connects elsewhere than to the X server or
    the session bus."""
    call = line.split("(", 1)[0]
    if call in ("open", "openat", "openat2"):
        return re.search("O_WRONLY|O_RDWR|O_CREAT|O_TRUNC", line) is not None
    if call in ("socket", "socketpair"):
        return not line.startswith(f"{call}(AF_UNIX,")
    if call == "connect":
        return f'sun_path=@"{x_socket}"' not in line and f'sun_path="{bus_socket}"' not in line
    # Every other call traced creates, removes or binds.
    return call in TRACED.split(",")
