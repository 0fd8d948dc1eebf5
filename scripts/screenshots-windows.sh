#!/usr/bin/env bash
# Takes a screenshot of each of the three screens of build-windows/kor-review.exe
# under Wine, for docs/WINDOWS.md: docs/windows-terms.png, docs/windows-quiz.png,
# docs/windows-completion.png. Build it first: make windows.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$PWD/build-windows
[ -f "$build/kor-review.exe" ] || { echo "build the program first: make windows" >&2; exit 1; }
# A Wine session of its own: a prefix copy and a display (see wine-run.sh).
[ -n "${WINE:-}" ] || exec scripts/wine-run.sh "$build/wine" --session "$0" "$@"

"$WINE" "$build/kor-review.exe" &
program=$!
trap 'kill $program 2> /dev/null || true' EXIT

# Saves the desktop's one window, cut out of its plain background, once it has
# painted. (Wine draws its windows inside its desktop's one X window, so there
# is no window of the screen's own to wait for.)
shoot() {
    sleep 3
    import -window root miff:- | convert - -trim +repage "docs/$1"
    echo "docs/$1"
}
key() { xdotool key --delay 30 "$@"; }

shoot windows-terms.png
key Return                                  # I Agree
sleep 1
key Return; xdotool type "40"; key Return   # question 1, right
key Return; xdotool type "35"; key Return   # question 2, wrong
shoot windows-quiz.png
for _ in $(seq 33); do key Return shift+Tab; done  # questions 3 to 35, unanswered
key Return                                         # the end
shoot windows-completion.png
key Escape
wait $program
