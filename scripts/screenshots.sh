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
# ImageMagick's import takes the pictures; make run and make test need none.
scripts/install-deps.sh screenshots
mkdir -p "$out"

# Whatever happens, the program and the X server end with the script.
source scripts/x-session.sh
trap x_stop EXIT
x_start_display 1920x1200x24 -dpi 96
export DISPLAY=$x_display

QT_SCALE_FACTOR=$scale "$program" &
program_pid=$!
x_track "$program_pid"

# Waits for the window whose title matches (a regular expression).
find_window() {
    x_wait_window "$1" || x_fail "no window \"$1\""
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
