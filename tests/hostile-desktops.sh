#!/usr/bin/env bash
# Starts the real program on odd desktops, one case of the table below at a
# time, each on an X display of its own (or none) with its own home, runtime
# and temporary folders, as an ordinary user (nobody, when run as root).
# Every case must end in a working program or in one clear line and exit
# status 1, and leave no process or file behind.
#
# usage: hostile-desktops.sh PROGRAM [CASE...]    (all cases when none given)
set -euo pipefail

program=$(realpath "$1")
shift

cases=(
    no-session-bus        # plain X without a session bus: no daemon started, no file written
    bus-in-runtime-folder # the session bus only at $XDG_RUNTIME_DIR/bus: the program connects to it
    bus-in-home           # XDG_RUNTIME_DIR unset, the bus in the home the program takes for it: the same
    destroyed-terms       # another client destroys the terms window: the program ends, status 0
    destroyed-quiz        # ... the quiz window
    destroyed-completion  # ... the completion window
    small-screen          # a 640 x 480 screen under a window manager: the title bar on the screen
    eight-bit-screen      # an 8-bit PseudoColor screen: a clear message and status 1, no crash
    fifteen-bit-screen    # a 15-bit screen, the least depth the program takes: it works
    sixteen-bit-screen    # a 16-bit screen: it works
    no-display            # DISPLAY unset: one line, status 1, no core
    xcb-without-display   # QT_QPA_PLATFORM=xcb and DISPLAY unset: the line says DISPLAY is unset
    wrong-display         # DISPLAY names no server: the same
    no-xcb-cursor         # ... and no libxcb-cursor: from Qt 6.5 the toolkit's hint to install it stays
    wayland-without-compositor  # QT_QPA_PLATFORM=wayland and no compositor: the same
    wayland-named-beside-x  # ... and DISPLAY set: the platform named is obeyed, not X11's
    empty-platform-beside-wayland  # QT_QPA_PLATFORM set but empty, DISPLAY and WAYLAND_DISPLAY: X11, no warning
    wayland-without-x       # WAYLAND_DISPLAY and no DISPLAY: Wayland is tried, X11 not forced
    no-runtime-folder     # XDG_RUNTIME_DIR unset: nothing created, no warning
    open-home             # XDG_RUNTIME_DIR unset, a home of mode 0755: not taken for the runtime folder
    big-paste             # 10 MB pasted into the answer box: small, idle again, still judged
)
[ $# -gt 0 ] && cases=("$@")

source "$(dirname "$0")/../scripts/x-session.sh"
work=$(mktemp -d)
chmod 711 "$work"
cleanup() {
    x_stop
    leftovers | xargs -r kill -9 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $case: $*" >&2
    exit 1
}
x_fail() { fail "$@"; }

. "$(dirname "$0")/need-tools.sh" Xvfb xdotool xclip xev xprop xwininfo openbox dbus-daemon dbus-send

# The version of the Qt that the program runs with, from its library's name.
qt_version=$(readlink -f "$(ldd "$program" | awk '$1 ~ /^libQt6Core/ { print $3 }')" | sed 's/.*\.so\.//')

# An ordinary user runs the program. As root, that is nobody; its folders are
# made its own.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
own() {
    if [ ${#as_user[@]} -gt 0 ]; then chown nobody:nogroup "$@"; fi
}

# The case's own folders: home, runtime folder, temporary folder and working
# directory, each private to the user.
make_folders() {
    dir="$work/$1-$case"
    mkdir "$dir"
    mkdir -m 700 "$dir/home" "$dir/runtime" "$dir/tmp" "$dir/cwd"
    own "$dir/home" "$dir/runtime" "$dir/tmp" "$dir/cwd"
}

# Starts an X server with that screen, and a window manager when asked.
start_display() {
    x_start_display "$1"
    display=$x_display
    if [ "${2:-}" = wm ]; then x_start_window_manager; fi
}

# Starts the program in the case's environment, with any NAME=VALUE given
# added. TMPDIR points the toolkit's fallback runtime folder into the case's
# own folder, where its creation shows.
start_program() {
    (cd "$dir/cwd" && exec env -i PATH=/usr/bin:/bin HOME="$dir/home" TMPDIR="$dir/tmp" LANG=C.UTF-8 \
        ASAN_OPTIONS="${ASAN_OPTIONS:-}" LSAN_OPTIONS="${LSAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
        "$@" "${as_user[@]}" "$program" > "$dir/stdout" 2> "$dir/stderr") &
    program_pid=$!
    x_track "$program_pid"
}

running() { kill -0 "$program_pid" 2>/dev/null; }

# Waits for the program to end; sets status.
await_end() {
    x_wait_end "$program_pid" || fail "the program did not end within $x_timeout s"
    status=0
    wait "$program_pid" || status=$?
}

xdo() { DISPLAY=$display timeout "$x_timeout" xdotool "$@"; }
# Waits for the window with that caption, gives it the keyboard and sets
# window to its id.
screen() {
    window=$(x_wait_window "$1") || fail "no window \"$1\"; the program $(running && echo runs || echo ended), stderr: \
$(head -c 2000 "$dir/stderr"), windows:
$(DISPLAY=$display xwininfo -root -tree | grep KOR; DISPLAY=$display xwininfo -root -tree | grep KOR | awk "{print \$1}" | while read -r w; do DISPLAY=$display xwininfo -id $w | grep "Map State"; done; tail -5 "$x_log_dir"/openbox-*.log 2> /dev/null)"
    xdo windowfocus --sync "$window"
}

# Processes that the program left behind: any with the case's home.
leftovers() {
    grep -lsFz "HOME=$work/" /proc/[0-9]*/environ | cut -d/ -f3 || true
}

# Files in the case's folders that the program made.
made_files() {
    find "$dir/home" "$dir/runtime" "$dir/tmp" "$dir/cwd" -mindepth 1 | sed "s|^$dir/||"
}

expect_clean_end() {
    await_end
    [ "$status" -eq 0 ] || fail "the program ended with status $status: $(cat "$dir/stderr")"
    [ ! -s "$dir/stderr" ] || fail "the program wrote to stderr: $(head -c 2000 "$dir/stderr")"
}

expect_nothing_left() {
    local left
    left=$(leftovers)
    [ -z "$left" ] || fail "processes left behind: $(ps -o pid=,args= -p "$(paste -sd, <<< "$left")")"
    [ -z "$(made_files)" ] || fail "files made: $(made_files | paste -sd ' ')"
}

# Status 1 and exactly one line on stderr: "kor-review: " and this text, and
# with a second argument, a text after it that matches that pattern.
expect_one_line() {
    await_end
    [ "$status" -eq 1 ] || fail "status $status instead of 1; stderr: $(head -c 2000 "$dir/stderr")"
    local line rest
    line=$(cat "$dir/stderr")
    rest=${line#"kor-review: $1"}
    [ "$(wc -l < "$dir/stderr")" -eq 1 ] && [ "$rest" != "$line" ] && [[ $rest =~ ^${2:-}$ ]] \
        || fail "stderr is not one line \"kor-review: $1${2:-}\": $(head -c 2000 "$dir/stderr")"
    echo "    $line"
}

# A screen of that size and depth shows the program, which works and ends
# cleanly.
expect_working_program() {
    start_display "$1"
    start_program DISPLAY="$display" XDG_RUNTIME_DIR="$dir/runtime"
    screen 'KOR Review Program'
    xdo key Return                              # I Agree
    screen 'KOR Limitations'
    xdo key Escape
    expect_clean_end
}

# A call to the bus daemon on the case's session bus, as the program's user.
bus_call() {
    env -i PATH=/usr/bin:/bin "${as_user[@]}" dbus-send --bus="unix:path=$bus" \
        --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus "org.freedesktop.DBus.$1" "${@:2}"
}

# Whether the program is a client of the case's session bus, as the bus daemon
# knows its clients' processes.
on_the_bus() {
    local name
    for name in $(bus_call ListNames | grep -o '":[0-9.]*"' | tr -d '"'); do
        [ "$(bus_call GetConnectionUnixProcessID string:"$name" 2>/dev/null | awk '/uint32/ {print $2}')" \
            = "$program_pid" ] && return 0
    done
    return 1
}

# CPU time of the program in clock ticks, user and system.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Peak resident memory of the program in KiB: env and setpriv exec it in the
# process that start_program started.
peak_kib() { awk '/^VmHWM/ {print $2}' "/proc/$program_pid/status"; }

destroyed() {
    start_display 1280x1024x24
    start_program DISPLAY="$display" XDG_RUNTIME_DIR="$dir/runtime"
    screen 'KOR Review Program'
    if [ "$1" != terms ]; then
        xdo key Return                              # I Agree
        screen 'KOR Limitations'
    fi
    if [ "$1" = completion ]; then
        # Next Question 36 times, each answer judged by Enter in the box.
        xdo key --delay 5 $(for _ in $(seq 35); do printf 'Return Return '; done) Return
        screen 'KOR Quit or Continue\?'
    fi
    local destroyed_at
    destroyed_at=$(date +%s%N)
    xdo windowclose "$window"
    await_end
    echo "    ended $(( ($(date +%s%N) - destroyed_at) / 1000000 )) ms after the destroy"
    [ "$status" -eq 0 ] || fail "status $status after the destroy: $(cat "$dir/stderr")"
    [ ! -s "$dir/stderr" ] || fail "the program wrote to stderr: $(head -c 2000 "$dir/stderr")"
}

# The session bus at FOLDER/bus: the program, started with the NAME=VALUE
# given, connects to it.
bus_in() {
    local folder=$1
    shift
    bus=$folder/bus
    start_display 1280x1024x24
    "${as_user[@]}" dbus-daemon --session --nofork --address="unix:path=$bus" > "$dir/bus.log" 2>&1 &
    x_track $!
    x_within test -S "$bus" || fail "dbus-daemon did not start: $(cat "$dir/bus.log")"
    start_program DISPLAY="$display" "$@"
    screen 'KOR Review Program'
    x_within on_the_bus || fail "the program did not connect to the session bus at $bus"
    xdo key Return
    screen 'KOR Limitations'
    xdo key Escape
    expect_clean_end
}

run_case() {
    case "$case" in
    no-session-bus)
        start_display 1280x1024x24
        start_program DISPLAY="$display" XDG_RUNTIME_DIR="$dir/runtime"
        screen 'KOR Review Program'
        sleep 1 # the toolkit asks for the session bus once the event loop runs
        xdo key Return
        screen 'KOR Limitations'
        xdo key Escape
        expect_clean_end
        expect_nothing_left
        ;;
    # The session bus where a systemd desktop has it, with no address in the
    # environment: the program finds and uses it.
    bus-in-runtime-folder) bus_in "$dir/runtime" XDG_RUNTIME_DIR="$dir/runtime" ;;
    # Without XDG_RUNTIME_DIR the program takes the private home: the bus is
    # looked for there once it has.
    bus-in-home) bus_in "$dir/home" ;;
    destroyed-terms) destroyed terms ;;
    destroyed-quiz) destroyed quiz ;;
    destroyed-completion) destroyed completion ;;
    small-screen)
        start_display 640x480x24 wm
        start_program DISPLAY="$display" XDG_RUNTIME_DIR="$dir/runtime"
        for caption in 'KOR Review Program' 'KOR Limitations'; do
            screen "$caption"
            # The client area's corner on the screen, less the frame's left and top.
            local x y extents left top
            x=$(DISPLAY=$display xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
            y=$(DISPLAY=$display xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')
            x_within eval 'DISPLAY=$display xprop -id $window _NET_FRAME_EXTENTS | grep -q =' \
                || fail "the window manager gave no frame"
            extents=$(DISPLAY=$display xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //')
            left=$(cut -d, -f1 <<< "$extents")
            top=$(cut -d, -f3 <<< "$extents")
            echo "    \"$caption\": frame at $((x - left)),$((y - top))"
            [ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] \
                || fail "\"$caption\": the frame starts at $((x - left)),$((y - top)), off the screen"
            xdo key Return                          # I Agree, then Next Question
        done
        xdo key Escape
        expect_clean_end
        ;;
    eight-bit-screen)
        start_display 1024x768x8
        start_program DISPLAY="$display" XDG_RUNTIME_DIR="$dir/runtime"
        expect_one_line "cannot use the display: it shows 8-bit colour, and the program needs 15-bit colour or more"
        ;;
    fifteen-bit-screen) expect_working_program 1024x768x15 ;;
    sixteen-bit-screen) expect_working_program 1024x768x16 ;;
    # The toolkit's own reason follows the display it could not open.
    no-display)
        start_program XDG_RUNTIME_DIR="$dir/runtime"
        expect_one_line "cannot open the display (DISPLAY is not set): " "could not connect to display"
        expect_nothing_left
        ;;
    xcb-without-display)
        start_program QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$dir/runtime"
        expect_one_line "cannot open the display (DISPLAY is not set): " "could not connect to display"
        expect_nothing_left
        ;;
    wrong-display)
        local unused
        unused=$(x_unused_display)
        start_program DISPLAY="$unused" XDG_RUNTIME_DIR="$dir/runtime"
        expect_one_line "cannot open the display \"$unused\": " "could not connect to display $unused"
        expect_nothing_left
        ;;
    no-xcb-cursor)
        # A file that is no library stands in the loader's way.
        mkdir "$dir/lib"
        : > "$dir/lib/libxcb-cursor.so.0"
        start_program LD_LIBRARY_PATH="$dir/lib" XDG_RUNTIME_DIR="$dir/runtime"
        if [ "$(printf '%s\n' 6.5 "$qt_version" | sort -V | head -n 1)" = 6.5 ]; then
            expect_one_line "cannot open the display (DISPLAY is not set): " ".*xcb-cursor0 or libxcb-cursor0 is needed.*"
        else
            expect_one_line "cannot open the display (DISPLAY is not set): " "could not connect to display"
        fi
        expect_nothing_left
        ;;
    wayland-without-compositor)
        start_program QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-0 XDG_RUNTIME_DIR="$dir/runtime"
        expect_one_line "cannot open the display (platform \"wayland\"): " ".+"
        expect_nothing_left
        ;;
    wayland-named-beside-x)
        start_display 1280x1024x24
        start_program QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-0 DISPLAY="$display" \
            XDG_RUNTIME_DIR="$dir/runtime"
        expect_one_line "cannot open the display (platform \"wayland\"): " ".+"
        ;;
    # Where the Wayland platform is tried, its failure to find the compositor
    # is a warning on stderr.
    empty-platform-beside-wayland)
        start_display 1280x1024x24
        start_program QT_QPA_PLATFORM= WAYLAND_DISPLAY=wayland-0 XDG_SESSION_TYPE=wayland DISPLAY="$display" \
            XDG_RUNTIME_DIR="$dir/runtime"
        screen 'KOR Review Program'
        xdo key Return
        screen 'KOR Limitations'
        xdo key Escape
        expect_clean_end
        ;;
    # Wayland tried: no compositor, or without qt6-wayland no plugin for it.
    wayland-without-x)
        start_program WAYLAND_DISPLAY=wayland-0 XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR="$dir/runtime"
        expect_one_line "cannot open the display (DISPLAY is not set): " \
            '.*(Failed to create wl_display|Could not find the Qt platform plugin "wayland").*'
        expect_nothing_left
        ;;
    no-runtime-folder)
        start_display 1280x1024x24
        start_program DISPLAY="$display"
        screen 'KOR Review Program'
        xdo key Return
        screen 'KOR Limitations'
        xdo key Escape
        expect_clean_end
        expect_nothing_left
        ;;
    open-home)
        # The toolkit's own fallback folder stands, and nothing blames the home.
        chmod 755 "$dir/home"
        start_display 1280x1024x24
        start_program DISPLAY="$display"
        screen 'KOR Review Program'
        xdo key Tab Tab space                       # Exit Program
        await_end
        [ "$status" -eq 0 ] || fail "the program ended with status $status: $(cat "$dir/stderr")"
        ! grep -qF "$dir/home" "$dir/stderr" || fail "a warning names the home folder: $(head -c 2000 "$dir/stderr")"
        ;;
    big-paste)
        start_display 1280x1024x24
        start_program DISPLAY="$display" XDG_RUNTIME_DIR="$dir/runtime"
        screen 'KOR Review Program'
        xdo key Return                              # I Agree
        screen 'KOR Limitations'
        xdo key Return                              # Next Question: the focus in the answer box
        head -c 10000000 /dev/zero | tr '\0' '4' > "$work/paste"
        # xclip holds the clipboard until the program has taken the text (a request
        # for the list of formats, as the check below makes, does not count).
        DISPLAY=$display xclip -selection clipboard -loops 1 -quiet -i "$work/paste" > /dev/null 2>&1 &
        local clip=$!
        x_track "$clip"
        x_within eval 'DISPLAY=$display xclip -selection clipboard -o -t TARGETS > /dev/null 2>&1' \
            || fail "xclip did not take the clipboard"
        xdo key ctrl+v
        x_wait_end "$clip" || fail "the program did not take the paste"
        sleep 1
        local before after peak
        before=$(cpu_ticks "$program_pid")
        sleep 1
        after=$(cpu_ticks "$program_pid")
        peak=$(peak_kib)
        echo "    10 MB pasted: CPU $((after - before)) ticks in the second after the first, peak resident memory $((peak / 1024)) MiB"
        # A clock tick is a hundredth of a second: idle is under a tenth.
        [ $((after - before)) -le 10 ] || fail "still busy a second after the paste: $((after - before)) ticks in a second"
        # The sanitizers' shadow memory makes resident memory no measure.
        if [ -z "${ASAN_OPTIONS:-}" ] && [ "$peak" -gt $((150 * 1024)) ]; then
            fail "peak resident memory $((peak / 1024)) MiB, over 150 MiB"
        fi
        xdo key Return                              # Enter Answer: judged
        xdo key Return                              # Next Question
        xdo key Escape                              # Exit
        expect_clean_end
        ;;
    *)
        echo "unknown case $case" >&2
        exit 2
        ;;
    esac
}

run=0
for case in "${cases[@]}"; do
    run=$((run + 1))
    make_folders "$run"
    echo "$case"
    run_case
    x_stop
done
echo "${#cases[@]} passed, 0 failed"
