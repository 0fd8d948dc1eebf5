#!/usr/bin/env bash
# Takes a screenshot of each of the three screens of build/kor-review under
# Xvfb, for the README: docs/terms.png, docs/quiz.png, docs/completion.png.
# Usage: scripts/screenshots.sh [scale [folder]]   (scale 2 for a 200 % desktop)
set -euo pipefail
cd "$(dirname "$0")/.."

scale=${1:-1}
out=${2:-docs}
program=build/kor-review
[ -x "$program" ] || { echo "build the program first: make build" >&2; exit 1; }
for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { echo "missing $tool (xvfb, xdotool, imagemagick)" >&2; exit 1; }
done
mkdir -p "$out"

# Whatever happens, the program and the X server end with the script.
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1920x1200x24 -dpi 96 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"

QT_SCALE_FACTOR=$scale "$program" &
program_pid=$!
pids+=("$program_pid")

# Waits for the window whose title matches (a regular expression). The search
# is repeated: xdotool gives up when a window it walks past is destroyed.
find_window() {
    local window=
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) || true
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "no window \"$1\"" >&2; exit 1; }
    echo "$window"
}

# Waits for the window and saves it.
shoot() {
    local window
    window=$(find_window "$1")
    sleep 0.5
    import -window "$window" "$out/$2"
    echo "$out/$2"
}

key() { xdotool key --delay 30 "$@"; }

shoot "KOR Review Program" terms.png
key Return                               # I Agree
find_window "KOR Limitations" >/dev/null
key Return; xdotool type "40"; key Return   # question 1, right
key Return; xdotool type "35"; key Return   # question 2, wrong
shoot "KOR Limitations" quiz.png
for _ in $(seq 33); do key Return shift+Tab; done  # questions 3 to 35, unanswered
key Return                                         # the end
shoot "KOR Quit or Continue\\?" completion.png
key Escape
wait "$program_pid"
