#!/usr/bin/env bash
# Runs every benchmark against its floor and prints the results table.
# usage: bench/run.sh BUILD_DIR [WINDOWS_BUILD_DIR]
# BUILD_DIR is configured with -DKOR_BENCH=ON; with a Windows build that
# holds kor-review.exe and floor-window.exe, idle is measured under
# Wine too.
set -euo pipefail

bench=$(realpath "$(dirname "$0")")
build=$(realpath "$1")
windows=${2:+$(realpath "$2")}
source "$bench/../scripts/x-session.sh"
work=$(mktemp -d)
cleanup() {
    x_stop
    rm -rf "$work"
}
trap cleanup EXIT

# A display of its own at 96 dpi, without a window manager.
x_start_display 1920x1080x24 -dpi 96

fc-cache
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# No session bus for either program: the floor would otherwise have the
# toolkit autolaunch one through dbus-launch, which the program never does.
export DBUS_SESSION_BUS_ADDRESS=disabled:
display=$x_display
echo "Start-up: 101 interleaved runs each, after 3 warm-up runs" >&2
DISPLAY=$display QT_QPA_PLATFORM=xcb "$build/bench/bench-startup" 101 \
    "$build/kor-review" "$build/bench/floor-window" >"$work/startup.md"
# Again on a session bus whose desktop portal answers 3 s late: the program
# asks it whether the desktop wants high contrast, and must not wait.
echo "Start-up on a session bus with a slow portal: 101 interleaved runs each" >&2
x_start_session_bus
exec {portal}< <(DBUS_SESSION_BUS_ADDRESS=$x_bus_address \
    exec /usr/bin/python3 "$bench/../tests/fake-portal.py" slow)
x_track $!
read -r -t "$x_timeout" -u "$portal" ready
DBUS_SESSION_BUS_ADDRESS=$x_bus_address DISPLAY=$display QT_QPA_PLATFORM=xcb \
    "$build/bench/bench-startup" 101 "$build/kor-review" "$build/bench/floor-window" \
    "session bus, portal 3 s late" >>"$work/startup.md"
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

# Idle: the terms screen as shown at start, and the floor's window, each left
# alone for 10 seconds: repaints on the display and CPU time of the process.
idle_seconds=10
# Prints the two rows of one platform from "REPAINTS TICKS" of each.
idle_rows() {
    local platform=$1 program=($2) floor=($3)
    printf '| idle terms screen, repaints in %d s, %s | %d | %d | – | ≤ floor | %s |\n' \
        "$idle_seconds" "$platform" "${program[0]}" "${floor[0]}" \
        "$([ "${program[0]}" -le "${floor[0]}" ] && echo yes || echo '**no**')"
    # A few ticks come and go from run to run under Wine, the floor's too.
    printf '| idle terms screen, CPU clock ticks in %d s, %s | %d | %d | – | ≤ floor + 5 | %s |\n' \
        "$idle_seconds" "$platform" "${program[1]}" "${floor[1]}" \
        "$([ "${program[1]}" -le $((floor[1] + 5)) ] && echo yes || echo '**no**')"
}
echo "Idle: the terms screen and the floor, $idle_seconds s each, on the X display" >&2
idle_program=$(DISPLAY=$display QT_QPA_PLATFORM=xcb "$bench/idle.sh" "$build/bench/bench-idle" \
    "$idle_seconds" 'KOR Review Program' "$build/kor-review")
idle_floor=$(DISPLAY=$display QT_QPA_PLATFORM=xcb "$bench/idle.sh" "$build/bench/bench-idle" \
    "$idle_seconds" 'KOR Review floor' "$build/bench/floor-window")
idle_rows xcb "$idle_program" "$idle_floor" > "$work/idle.md"
if [ -n "$windows" ]; then
    echo "Idle under Wine: the terms screen and the floor, $idle_seconds s each" >&2
    # Each in a Wine session of its own (a display with Wine's desktop window).
    wine_idle() {
        "$bench/../scripts/wine-run.sh" "$windows/wine" --session bash -c \
            '"$0" "$1" "$2" "$3" "$WINE" "$4"' "$bench/idle.sh" "$build/bench/bench-idle" \
            "$idle_seconds" "$1" "$2"
    }
    idle_rows Wine "$(wine_idle 'KOR Review Program' "$windows/kor-review.exe")" \
        "$(wine_idle 'KOR Review floor' "$windows/floor-window.exe")" >> "$work/idle.md"
fi

{
    echo "$(date -u +%F), $(nproc) cores, medians"
    echo
    echo "| figure | program | floor | ratio | goal | met |"
    echo "|---|---|---|---|---|---|"
    cat "$work/startup.md" "$work/speed.md" "$work/memory-offscreen.md" "$work/memory-xcb.md" \
        "$work/idle.md"
} | tee "$build/bench-results.md"
