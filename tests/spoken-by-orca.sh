#!/usr/bin/env bash
# Takes the whole quiz with Orca, the screen reader, from the keyboard alone:
# the program and Orca on a display, a session bus and an accessibility bus of
# their own, Orca speaking through speech-dispatcher's dummy output module.
# What Orca's debug log says it spoke must be the phrases that the steps below
# expect, in Orca 43's words or in Orca 48's, in order, with nothing else in
# between; the echo of the keys themselves is left out. At a listener's pace
# each key waits until Orca has said what the key before should make it say,
# and what it said is checked then; with PACE, the keys come PACE seconds
# apart, and everything Orca said is checked at the end. Fails when Orca says
# nothing, or a phrase is missing, stale, repeated or out of order, and when
# the program prints anything.
#
# usage: spoken-by-orca.sh PROGRAM [PACE]
set -euo pipefail
source "$(dirname "$0")/../scripts/x-session.sh"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# ---------------------------------------------------------------------------
# The session: runs inside the private session bus (see the end of the file).
session() {
    local program=$1 work=$2
    local log="$work/orca.log"
    # Orca and the program end with the session, Orca saying so in its log.
    trap x_stop EXIT

    # Orca as its --debug-file option runs it, but with its debug log written
    # line by line, not in blocks: each utterance is there as it is spoken.
    python3 - "$log" > "$work/orca.out" 2>&1 <<'EOF' &
import runpy, sys
from orca import debug
debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", encoding="utf-8", buffering=1)
sys.argv = ["orca"]
runpy.run_path("/usr/bin/orca", run_name="__main__")
EOF
    x_track $!
    wait_for_phrases "Screen reader on." || fail "Orca did not start: $(tail -n 20 "$work/orca.out")"

    "$program" > "$work/program.out" 2>&1 &
    local program_pid=$!
    x_track "$program_pid"

    local step keys phrases
    while IFS= read -r step; do
        [[ $step =~ ^[[:space:]]*(#|$) ]] && continue
        read -r -a keys <<< "${step%%::*}"
        phrases=${step#*::}
        press "${keys[@]}"
        # The program's start is waited for at any pace: keys go to its window.
        if [ -z "$pace" ] || [ "${keys[*]}" = - ]; then
            expect_phrases "${keys[*]}" "$phrases"
        else
            add_phrases "$phrases"
            sleep "$pace"
        fi
    done < <(steps)

    x_wait_end "$program_pid" || fail "the program did not end on Esc"
    wait "$program_pid" || fail "the program ended with status $?: $(cat "$work/program.out")"
    # Orca 43 takes its key listener down and up again as the active window
    # changes: a key then on its way to it gets no answer, and Qt 6.4's bridge
    # warns of that and hands the key on to the program itself.
    local printed
    printed=$(grep -v '^QSpiApplication::keyEventError  "org.freedesktop.DBus.Error.NoReply"' \
        "$work/program.out") || true
    [ -z "$printed" ] || fail "the program printed: $(head -n 20 <<< "$printed")"
    wait_for_phrases || true
    # Nothing more may follow the last expected phrase.
    sleep 0.5
    check_spoken "the end"
    echo "spoken by Orca: ${#expected[@]} phrases as expected"
}

# What each key makes Orca say: "keys :: phrase | phrase ...", keys for
# xdotool, "type:TEXT" to type TEXT, "-" for none (the program's start). A
# phrase is a glob pattern for one whole utterance, its blanks collapsed.
# Each control is said with its own description; a message follows it as a
# notification.
steps() {
    local disclaimer
    disclaimer=$(tr -s '[:space:]' ' ' < "$source_dir/assets/disclaimer.txt")
    cat <<EOF
# The terms: the disclaimer, a picture, read after "I Agree".
-                :: KOR Review Program. | I Agree $button. | Accept the terms of use and start the quiz. | $(notice "Terms and Contitions for use: ${disclaimer% }")
shift+Tab        :: Exit Program $button. | Decline the terms and quit.
Tab              :: I Agree $button. | Accept the terms of use and start the quiz.
Return           :: KOR Limitations. | Next Question $button. | Press to see the next question.
# A wrong answer: verdict, right answer, reference, score.
Return           :: Answer text. | Enter your answer here! | $(notice "The minimum oil temp is - ___ C for engine start.")
type:41          ::
Return           :: Next Question $button. | Press to see the next question. | $(notice "That's Not Correct! The Correct Answer is 40 Reference Vol 1 - 01-79-10 0 out of 1 correct! 0 percent")
# Round the screen and back: the button reads its tooltip alone.
shift+Tab        :: Terms and Conditions $button. | Leave the quiz and read the terms of use.
Tab              :: Next Question $button. | Press to see the next question.
# The same answer judged again, the focus already where it lands.
alt+e            :: $(notice "That's Not Correct! The Correct Answer is 40 Reference Vol 1 - 01-79-10 0 out of 2 correct! 0 percent")
# A right answer.
Return           :: Answer text. | Enter your answer here! | $(notice "The minimum oil temp for take-off power is - ___ C.")
type:30          ::
Return           :: Next Question $button. | Press to see the next question. | $(notice "Correct! 1 out of 3 correct! 33 percent")
# The next question, and the one after it with the focus still in the box.
alt+n            :: Answer text. | Enter your answer here! | $(notice "The Minimum engine fuel temp is - ___ C.")
alt+n            :: $(notice "The maximum engine fuel temp unrestricted is + ___ C.")
# An empty answer: no verdict, the rest as shown.
Return           :: Next Question $button. | Press to see the next question. | $(notice "The Correct Answer is 90 Reference Vol 1 - 01-73-10 1 out of 4 correct! 25 percent")
EOF
    # The walk to the end: every further question, each left empty.
    local answered
    for answered in $(seq 5 35); do
        echo "Return :: Answer text. | Enter your answer here! | $(notice "*_*")"
        echo "Return :: Next Question $button. | Press to see the next question. | $(notice "The Correct Answer is * Reference Vol * 1 out of $answered correct! $(percent 1 "$answered") percent")"
    done
    cat <<EOF
Return           :: KOR Quit or Continue? | Start Over! $button. | Start the quiz over. | $(notice "You answered 3 percent correct!")
shift+Tab        :: Terms and Conditions $button. | Read the terms of use again.
Tab              :: Start Over! $button. | Start the quiz over.
Escape           ::
EOF
}

# Orca's words, by version: a button's role, and how a notification is said.
# Orca 43 says a notification in one utterance, and ends a message that ends
# in a letter or digit with a full stop; Orca 48 says the role, then the
# message as it is.
words() {
    case $1 in
    43) button="push button" ;;
    48) button=button ;;
    esac
}

notice() {
    local text=$1
    if [ "$orca_major" = 43 ]; then
        [[ $text != *[[:alnum:]] ]] || text+=.
        echo "notification $text"
    else
        echo "notification | $text"
    fi
}

# correct / answered in whole percent, an exact half to the even neighbour.
percent() {
    local hundreds=$((100 * $1)) answered=$2
    local whole=$((hundreds / answered)) twice_rest=$((2 * (hundreds % answered)))
    if ((twice_rest > answered || (twice_rest == answered && whole % 2 == 1))); then
        whole=$((whole + 1))
    fi
    echo "$whole"
}

press() {
    local key
    for key in "$@"; do
        case $key in
        -) ;;
        type:*) xdo type --delay 50 "${key#type:}" ;;
        *) xdo key "$key" ;;
        esac
    done
}

xdo() { timeout "$x_timeout" xdotool "$@"; }

# What Orca spoke, one utterance a line, blanks collapsed, key echo left out.
# Orca logs an utterance as SPEECH OUTPUT: 'text' and its voice {...} at the
# end of the line, further lines of the text indented. Orca 43 logs the echo
# of a key or a typed character with a blank before the voice, the rest
# without; Orca 48 logs a blank before every voice, and the echo's voice
# without a family.
spoken() {
    [ -f "$log" ] || return 0
    python3 - "$log" "$orca_major" <<'EOF'
import re, sys
log = open(sys.argv[1], encoding="utf-8", errors="replace").read()
voice = r"( voice=\S+)?\{" if sys.argv[2] == "43" else r" \{'established': \w+, 'family'"
utterance = r"SPEECH OUTPUT: '((?:[^\n]|\n[ \t])*?)'" + voice + r"[^\n]*$"
for match in re.finditer(utterance, log, re.M):
    print(" ".join(match.group(1).split()))
EOF
}

expected=()

# Waits until Orca has said as many phrases as expected so far plus these,
# for up to x_timeout seconds.
wait_for_phrases() {
    local count=$((${#expected[@]} + $#)) deadline=$((SECONDS + x_timeout))
    until [ "$(spoken | wc -l)" -ge "$count" ] || ((SECONDS >= deadline)); do
        sleep 0.05
    done
    expected+=("$@")
    [ "$(spoken | wc -l)" -ge "$count" ]
}

# The phrases of "phrase | phrase ...", one to a line.
phrases_of() {
    local list=$1
    while [[ $list =~ ^[[:space:]]*([^|]*[^|[:space:]])[[:space:]]*(\|(.*))?$ ]]; do
        echo "${BASH_REMATCH[1]}"
        list=${BASH_REMATCH[3]}
    done
}

add_phrases() {
    local phrases=()
    mapfile -t phrases < <(phrases_of "$1")
    expected+=("${phrases[@]}")
}

expect_phrases() {
    local phrases=()
    mapfile -t phrases < <(phrases_of "$2")
    wait_for_phrases "${phrases[@]}" || true
    check_spoken "$1"
}

# Every utterance so far must match the phrase expected in its place.
check_spoken() {
    local utterances=() i
    mapfile -t utterances < <(spoken)
    for i in "${!utterances[@]}"; do
        if ((i >= ${#expected[@]})) || [[ ${utterances[i]} != ${expected[i]} ]]; then
            report "after $1, Orca said \"${utterances[i]}\" where \"${expected[i]:-nothing}\" was expected"
        fi
    done
    ((${#utterances[@]} >= ${#expected[@]})) \
        || report "after $1, Orca did not say \"${expected[${#utterances[@]}]}\""
}

report() {
    {
        echo "FAIL: $1"
        echo "Orca said, in all:"
        spoken | sed 's/^/    /'
    } >&2
    exit 1
}

# ---------------------------------------------------------------------------
if [ "${1:-}" = --session ]; then
    source_dir=$4 orca_major=$5 pace=$6
    words "$orca_major"
    trap 'exit 1' INT TERM
    session "$2" "$3"
    exit
fi

program=$(realpath "$1")
pace=${2:-}
source_dir=$(realpath "$(dirname "$0")/..")
work=$(mktemp -d)
trap 'x_stop; rm -rf "$work"' EXIT
trap 'exit 1' INT TERM

. "$source_dir/tests/need-tools.sh" Xvfb xdotool dbus-run-session orca speech-dispatcher python3
# Orca's log and words differ between versions: those of Orca 43 (Debian 12)
# and Orca 48 (Debian 13) are known here.
orca=$(orca --version 2> /dev/null | grep -o -m 1 '[0-9][0-9]*\.[0-9.]*' | head -n 1)
orca_major=${orca%%.*}
if [ "$orca_major" != 43 ] && [ "$orca_major" != 48 ]; then
    echo "SKIPPED: Orca ${orca:-of unknown version}: the phrases expected are those of Orca 43 and 48"
    exit 77
fi
if [ ! -x /usr/libexec/at-spi-bus-launcher ]; then
    echo "SKIPPED: at-spi2-core is not installed (scripts/install-deps.sh installs it)"
    exit 77
fi

# A fresh user, nothing of the real one's: home, settings and runtime folder.
# Speech goes to the dummy output module, its sound to ALSA's null device.
home="$work/home"
mkdir -p -m 700 "$home/.config/speech-dispatcher" "$work/runtime"
cat > "$home/.config/speech-dispatcher/speechd.conf" <<'EOF'
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "alsa"
EOF
echo 'pcm.!default { type null }' > "$home/.asoundrc"

x_start_display 1280x1024x24

# Orca starts only where no other Orca of the same user runs, and looks for
# one among all processes: the session gets process numbers of its own, where
# neither a real Orca nor another run of this check is seen. Everything the
# session starts ends with it. A user other than root maps itself to root of
# a user namespace for that.
isolate=(unshare --pid --fork --mount-proc --kill-child)
[ "$(id -u)" -eq 0 ] || isolate+=(--user --map-root-user)

# The session bus starts the accessibility bus when Orca asks for it. In the
# sanitizer build, leaks are not looked for here: Qt's accessibility bridge
# keeps a copy of each key event until the screen reader answers, and those
# still waiting at the end stay; the program's own code is leak-checked by
# the other tests, test_spoken_messages among them.
"${isolate[@]}" env -i PATH=/usr/bin:/bin LANG=C.UTF-8 HOME="$home" XDG_RUNTIME_DIR="$work/runtime" \
    XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_CACHE_HOME="$home/.cache" GSETTINGS_BACKEND=memory \
    DISPLAY="$x_display" \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" LSAN_OPTIONS="${LSAN_OPTIONS:-}" \
    UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
    dbus-run-session -- "$0" --session "$program" "$work" "$source_dir" "$orca_major" "$pace" \
    > "$work/session.out" 2> "$work/session.err" \
    || { cat "$work/session.err" >&2; exit 1; }
grep '^spoken by Orca' "$work/session.out"
