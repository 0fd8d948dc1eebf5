#!/usr/bin/env bash
# Runs a test suite on an X server of its own under a window manager: Xvfb
# on a free display, openbox managing the windows, the pointer resting in the
# screen's corner, off every window, and no session bus.
#
# usage: on-x-display.sh COMMAND [ARG...]
set -euo pipefail
. "$(dirname "$0")/need-tools.sh" Xvfb openbox xdotool

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "on-x-display: $*" >&2
    exit 1
}

# Waits up to ten seconds for the file to exist and hold something.
await_file() {
    for _ in $(seq 100); do [ -s "$1" ] && return 0; sleep 0.1; done
    return 1
}

Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3> "$work/display" 2> "$work/xvfb.log" &
pids+=($!)
await_file "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")"

# Openbox runs the startup command once it manages windows.
openbox --startup "sh -c 'echo ready > $work/wm-ready'" > "$work/openbox.log" 2>&1 &
pids+=($!)
await_file "$work/wm-ready" || fail "openbox did not start: $(cat "$work/openbox.log")"
xdotool mousemove 0 0

mkdir -m 700 "$work/runtime"
# Exit status 77 means skipped to CTest: a suite with 77 failures fails.
status=0
env -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$work/runtime" "$@" || status=$?
[ "$status" -ne 77 ] || status=1
exit "$status"
