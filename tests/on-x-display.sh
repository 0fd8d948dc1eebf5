#!/usr/bin/env bash
# Runs a test suite on an X server of its own under a window manager: Xvfb
# on a free display, openbox managing the windows, the pointer resting in the
# screen's corner, off every window, and no session bus. The suite finds the
# window manager's process in KOR_WINDOW_MANAGER_PID.
#
# usage: on-x-display.sh COMMAND [ARG...]
set -euo pipefail
. "$(dirname "$0")/need-tools.sh" Xvfb openbox xdotool
source "$(dirname "$0")/../scripts/x-session.sh"

work=$(mktemp -d)
cleanup() {
    x_stop
    rm -rf "$work"
}
trap cleanup EXIT
x_fail() {
    echo "on-x-display: $*" >&2
    exit 1
}

x_start_display 1280x1024x24
export DISPLAY=$x_display
x_start_window_manager
export KOR_WINDOW_MANAGER_PID=$x_window_manager
xdotool mousemove 0 0

mkdir -m 700 "$work/runtime"
# Exit status 77 means skipped to CTest: a suite with 77 failures fails.
status=0
env -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$work/runtime" "$@" || status=$?
[ "$status" -ne 77 ] || status=1
exit "$status"
