#!/usr/bin/env bash
# Starts a program on the X display named by DISPLAY, waits for its window,
# and prints what bench-idle measures while it is left alone for that many
# seconds: "REPAINTS TICKS".
#
# usage: idle.sh BENCH_IDLE SECONDS TITLE COMMAND...
set -euo pipefail
source "$(dirname "$0")/../scripts/x-session.sh"

bench_idle=$1 seconds=$2 title=$3
shift 3
trap x_stop EXIT
"$@" > /dev/null 2>&1 &
program=$!
x_track "$program"
x_wait_window "$title" > /dev/null || x_fail "no window \"$title\" from $*"
"$bench_idle" "$program" "$seconds"
