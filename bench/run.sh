#!/usr/bin/env bash
# Runs every benchmark against its floor and prints the results table.
# usage: bench/run.sh BUILD_DIR   (a build configured with -DKOR_BENCH=ON)
set -euo pipefail

build=$(realpath "$1")
work=$(mktemp -d)
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A display of its own at 96 dpi, without a window manager.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -dpi 96 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.05
done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; exit 1; }

fc-cache
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# No session bus for either program: the floor would otherwise have the
# toolkit autolaunch one through dbus-launch, which the program never does.
export DBUS_SESSION_BUS_ADDRESS=disabled:
display=":$(cat "$work/display")"
echo "Start-up: 101 interleaved runs each, after 3 warm-up runs" >&2
DISPLAY=$display QT_QPA_PLATFORM=xcb "$build/bench/bench-startup" 101 \
    "$build/kor-review" "$build/bench/floor-window" >"$work/startup.md"
# Speed on both platforms: offscreen counts the program's own work alone; on
# the X display a window is shown only once the server has mapped it.
echo "Speed, offscreen: 15 randomly interleaved repetitions each" >&2
QT_QPA_PLATFORM=offscreen "$build/bench/bench-speed" \
    --benchmark_enable_random_interleaving=true >"$work/speed.md"
echo "Speed, X display: 15 randomly interleaved repetitions each" >&2
DISPLAY=$display QT_QPA_PLATFORM=xcb "$build/bench/bench-speed" \
    --benchmark_enable_random_interleaving=true >>"$work/speed.md"
# Memory is not timed: both platforms at once.
echo "Memory: 10,000 navigation cycles, offscreen and on the X display" >&2
QT_QPA_PLATFORM=offscreen "$build/bench/bench-memory" >"$work/memory-offscreen.md" &
offscreen=$!
DISPLAY=$display QT_QPA_PLATFORM=xcb "$build/bench/bench-memory" >"$work/memory-xcb.md"
wait $offscreen

{
    echo "$(date -u +%F), $(nproc) cores, medians"
    echo
    echo "| figure | program | floor | ratio | goal | met |"
    echo "|---|---|---|---|---|---|"
    cat "$work/startup.md" "$work/speed.md" "$work/memory-offscreen.md" "$work/memory-xcb.md"
} | tee "$build/bench-results.md"
