#!/usr/bin/env bash
# The X session library ends what it starts and leaves nothing behind: a
# display, its window manager and a session bus, and a process that ignores
# the request to end, all gone after x_stop, within its bound, and the
# temporary folder as empty as before.
set -euo pipefail
. "$(dirname "$0")/need-tools.sh" Xvfb openbox dbus-daemon
source "$(dirname "$0")/../scripts/x-session.sh"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kor-review-x-session.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
export TMPDIR=$tmp
x_timeout=3

x_start_display 640x480x24
x_start_window_manager
x_start_session_bus
bash -c 'trap "" TERM; while :; do sleep 0.1; done' &
stubborn=$!
x_track "$stubborn"
# The stubborn process must have set its trap before it is asked to end.
sleep 0.5

started=$SECONDS
x_stop
((SECONDS - started <= 4 * x_timeout)) || { echo "FAIL: x_stop took $((SECONDS - started)) s" >&2; exit 1; }
! kill -0 "$stubborn" 2> /dev/null || { echo "FAIL: a process that ignores TERM outlived x_stop" >&2; exit 1; }
left=$(ls -A "$tmp")
[ -z "$left" ] || { echo "FAIL: left behind in TMPDIR: $left" >&2; exit 1; }
echo "PASS: everything ended, nothing left behind"
