#!/usr/bin/env bash
# Starts the real program in Wayland sessions of weston, mutter (GNOME) and
# KWin (KDE), each compositor nested in an X display of its own with its
# XWayland, once with Qt's Wayland platform plugin (qt6-wayland) and once
# without it, and in a session without XWayland, on native Wayland; the user
# sets no platform. One row each: the terms screen is shown, centred on the
# work area where the compositor lets a client place its window; Enter with
# no click presses "I Agree"; the quiz screen is centred too, the compositor
# offers minimise but no maximise, and a double click on its title bar leaves
# its size alone and the program running (on native Wayland: a click on the
# maximise button of Qt's own title bar); Esc ends the program with status 0;
# stderr stays empty; nothing of the session is left.
#
# usage: wayland-sessions.sh PROGRAM [COMPOSITOR/PLUGIN...]
#        PLUGIN is with, without or native (no XWayland)
#        e.g. wayland-sessions.sh build/kor-review kwin/without weston/native
set -euo pipefail

program=$(realpath "$1")
shift
# The toolkit's version that the program runs with, from its library's file.
qt_version=$(realpath "$(ldd "$program" | awk '/libQt6Core\.so/ {print $3}')" | sed -E 's/.*\.so\.//')
rows=(weston/with weston/without weston/native mutter/with mutter/without mutter/native
    kwin/with kwin/without kwin/native)
[ $# -gt 0 ] && rows=("$@")

here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../scripts/x-session.sh"
. "$here/need-tools.sh" Xvfb Xwayland xdotool xev xprop xwininfo dbus-daemon unshare
plugins=$(dirname "$(find /usr/lib -path '*/qt6/plugins/platforms/libqxcb.so' -print -quit)")
[ -e "$plugins/libqwayland-generic.so" ] || { echo "SKIP: qt6-wayland is not installed"; exit 77; }
# The rows without qt6-wayland hide its platform plugins in a mount namespace
# of the program's own: QT_QPA_PLATFORM_PLUGIN_PATH would not do, for the
# toolkit looks for a platform in that folder first and then in its own
# plugin folder all the same, and uninstalling the package would take it from
# every other program on the machine.
unshare=(unshare --mount)
[ "$(id -u)" -eq 0 ] || unshare=(unshare --user --map-root-user --mount)
"${unshare[@]}" true 2> /dev/null || { echo "SKIP: no mount namespace of its own (${unshare[*]})"; exit 77; }
# XWayland makes its socket file in /tmp/.X11-unix, and mutter's refuses a
# folder that others cannot write to; every X server makes it so where it is
# missing.
[ -d /tmp/.X11-unix ] || mkdir -p -m 1777 /tmp/.X11-unix

work=$(mktemp -d)
# kwin_wayland carries a file capability that a container's bounding set may
# lack, and then cannot be run at all; a copy carries none. Where it runs, it
# is run itself.
kwin=/usr/bin/kwin_wayland
if [ -x "$kwin" ] && ! "$kwin" --version > /dev/null 2>&1; then
    cp "$kwin" "$work/kwin_wayland"
    kwin=$work/kwin_wayland
fi

# The compositors are nested, and their title bars and placement read, as
# the versions this check was measured with allow: Debian 12's weston 10,
# mutter 43 and KWin 5, and Debian 13's weston 14, mutter 48 and KWin 6.3. A
# row of a compositor that is missing or of another version is skipped with
# a message; with every row skipped, the check is.
declare -A nests=([weston]="weston 1[04]." [mutter]="mutter 4[38]." [kwin]="kwin (5.|6.3.)")
nestable() {
    local command=$1
    [ "$1" = kwin ] && command=$kwin
    [[ $("$command" --version 2> /dev/null) =~ ^${nests[$1]} ]]
}

cleanup() {
    [ -z "${dir:-}" ] || end_session || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' TERM INT HUP

fail() {
    echo "FAIL: $row: $*" >&2
    exit 1
}
x_fail() { fail "$@"; }

# The session's environment: its own home and runtime folder, the session
# bus, and what a desktop's login sets. A command started with it in the
# background is the process $! names, for x_stop to end.
session_env() {
    session=(env -i PATH=/usr/bin:/bin HOME="$dir/home" XDG_RUNTIME_DIR="$dir/runtime" LANG=C.UTF-8
        DBUS_SESSION_BUS_ADDRESS="$x_bus_address" XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP="$desktop")
}

# Processes of the session still there: any with its home.
leftovers() {
    grep -lsFz "HOME=$dir/home" /proc/[0-9]*/environ | cut -d/ -f3 || true
}

# Starts the compositor nested in an X display of its own, and sets
# xwayland and wayland to the displays it offers its clients. Each runs a
# command once it takes clients: one that writes the two names into a pipe
# read here, then waits until this script closes the pipe it holds open (or
# ends), so that nothing outlives the check.
start_session() {
    local compositor=$1 xwayland_on=$2 ready hold backend=x11-backend.so
    dir="$work/$run-${compositor}"
    mkdir "$dir"
    mkdir -m 700 "$dir/home" "$dir/runtime"
    x_start_display 1344x1088x24
    x_start_session_bus
    mkfifo "$dir/ready" "$dir/hold"
    exec {ready}<> "$dir/ready"
    exec {hold_fd}<> "$dir/hold"
    printf '#!/bin/sh\necho "$DISPLAY|$WAYLAND_DISPLAY|$XAUTHORITY" > %s\nexec cat %s > /dev/null\n' \
        "$dir/ready" "$dir/hold" > "$dir/ready.sh"
    chmod +x "$dir/ready.sh"
    case $compositor in
    weston) desktop=weston ;;
    mutter) desktop=GNOME ;;
    kwin) desktop=KDE ;;
    esac
    session_env
    # Each compositor ends with the command it runs.
    case $compositor in
    weston)
        printf '[core]\nxwayland=%s\nidle-time=0\n[shell]\npanel-position=none\n[autolaunch]\npath=%s\nwatch=true\n' \
            "$xwayland_on" "$dir/ready.sh" > "$dir/weston.ini"
        # Weston 14 names its backends without the file name.
        [[ $(weston --version) == "weston 10."* ]] || backend=x11
        "${session[@]}" DISPLAY="$x_display" weston --backend=$backend --use-pixman --width=1280 \
            --height=1024 --socket=wayland-kor --config="$dir/weston.ini" \
            > "$dir/compositor.log" 2>&1 {ready}>&- {hold_fd}>&- &
        ;;
    mutter)
        "${session[@]}" DISPLAY="$x_display" MUTTER_DEBUG_DUMMY_MODE_SPECS=1280x1024 \
            mutter --nested --wayland $([ "$xwayland_on" = true ] || echo --no-x11) \
            --wayland-display=wayland-kor -- "$dir/ready.sh" \
            > "$dir/compositor.log" 2>&1 {ready}>&- {hold_fd}>&- &
        ;;
    kwin)
        "${session[@]}" "$kwin" --x11-display "$x_display" --socket wayland-kor \
            $([ "$xwayland_on" = false ] || echo --xwayland) \
            --width 1280 --height 1024 --exit-with-session "$dir/ready.sh" \
            > "$dir/compositor.log" 2>&1 {ready}>&- {hold_fd}>&- &
        ;;
    esac
    compositor_pid=$!
    x_track $!
    IFS='|' read -r -t "$x_timeout" -u "$ready" xwayland wayland xauthority \
        || fail "$compositor did not start: $(tail -20 "$dir/compositor.log")"
    exec {ready}<&-
    # The X tools here connect to XWayland too.
    if [ -n "$xauthority" ]; then export XAUTHORITY=$xauthority; else unset XAUTHORITY; fi
    # Without XWayland, the command has the compositor's own display.
    [ "$xwayland_on" = true ] || { xwayland= && return; }
    [ -n "$xwayland" ] || fail "$compositor offers no XWayland: $(tail -20 "$dir/compositor.log")"
}

# Ends the session: the program, then the compositor with all it started,
# then the X display and the bus. Fails if any of its processes was left,
# and ends it.
end_session() {
    local left
    [ -z "${hold_fd:-}" ] || exec {hold_fd}<&-
    hold_fd=
    [ -z "${program_pid:-}" ] || kill "$program_pid" 2> /dev/null || true
    if [ -n "${compositor_pid:-}" ]; then
        kill "$compositor_pid" 2> /dev/null || true
        x_wait_end "$compositor_pid" || kill -KILL "$compositor_pid" 2> /dev/null || true
    fi
    program_pid= compositor_pid=
    x_stop
    left=$(leftovers)
    [ -z "$left" ] || {
        ps -o pid=,args= -p "$(paste -sd, <<< "$left")" >&2 || true
        kill -KILL $left 2> /dev/null || true
        echo "FAIL: $row: processes of the session left behind" >&2
        return 1
    }
}

# Starts the program in the session; with "without", where qt6-wayland's
# platform plugins are not to be seen; with "native", in the session without
# XWayland, telling its Wayland requests and events on stderr. There, in a
# sanitizer build, leaks are not looked for: Qt's Wayland platform leaves
# objects of libwayland-client allocated at the end (in Qt 6.4 too), which no
# code of the program's makes; every other run of the suite looks for leaks.
start_program() {
    local hide=()
    if [ "$1" = native ]; then
        "${session[@]}" ASAN_OPTIONS=detect_leaks=0 WAYLAND_DISPLAY="$wayland" WAYLAND_DEBUG=client "$program" \
            > "$dir/stdout" 2> "$dir/stderr" {hold_fd}>&- &
        program_pid=$!
        x_track "$program_pid"
        return
    fi
    if [ "$1" = without ]; then
        mkdir "$dir/platforms"
        find "$plugins" -maxdepth 1 -name '*.so' ! -name 'libqwayland-*' -exec cp {} "$dir/platforms/" \;
        hide=(sh -c 'mount --bind "$0" "$1" && shift && exec "$@"' "$dir/platforms" "$plugins")
    fi
    "${session[@]}" WAYLAND_DISPLAY="$wayland" DISPLAY="$xwayland" XAUTHORITY="$xauthority" \
        "${unshare[@]}" "${hide[@]}" "$program" > "$dir/stdout" 2> "$dir/stderr" {hold_fd}>&- &
    program_pid=$!
    x_track "$program_pid"
}

# Whether the program runs: a program that has ended stays a zombie until
# it is waited for.
running() { [[ $(ps -o stat= -p "$program_pid" 2> /dev/null) == [^Z]* ]]; }

xdo() { DISPLAY=$xwayland timeout "$x_timeout" xdotool "$@"; }

# The window with that caption on XWayland, once it is there.
window_of() {
    local outer=$x_display window framed_for
    x_display=$xwayland
    window=$(x_wait_window "$1") || window=
    x_display=$outer
    [ -n "$window" ] || fail "no window \"$1\" on XWayland; the program $(running && echo runs || echo ended); stderr: \
$(head -c 2000 "$dir/stderr")"
    # Mutter 48 draws a frame in a window of its own with the client's title,
    # which names the client's window.
    framed_for=$(DISPLAY=$xwayland xprop -id "$window" _MUTTER_FRAME_FOR 2> /dev/null | sed -n 's/.*window id # //p')
    echo "${framed_for:-$window}"
}

# The geometry of a window's client area (X Y WIDTH HEIGHT), the frame
# extents the compositor tells (LEFT RIGHT TOP BOTTOM), the work area.
client_area() {
    DISPLAY=$xwayland xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}
frame_extents() {
    DISPLAY=$xwayland xprop -id "$1" _NET_FRAME_EXTENTS 2> /dev/null | sed -n 's/.*= //p' | tr -d ,
}
has_frame() { [ -n "$(frame_extents "$1")" ]; }
work_area() {
    DISPLAY=$xwayland xprop -root _NET_WORKAREA | sed -n 's/.*= //p' | tr -d , | cut -d' ' -f1-4
}

# The frame's left and top corner on the screen and its size, once the
# compositor has framed the window: LEFT TOP WIDTH HEIGHT. Weston tells no
# frame extents; there the client area stands for the frame.
framed() {
    local extents=(0 0 0 0)
    [ "$compositor" = weston ] || x_within has_frame "$1" || fail "$compositor gave \"$2\" no frame"
    has_frame "$1" && extents=($(frame_extents "$1"))
    read -r x y w h <<< "$(client_area "$1")"
    echo $((x - extents[0])) $((y - extents[2])) $((w + extents[0] + extents[1])) $((h + extents[2] + extents[3]))
}

# Whether the window's frame is centred on the work area; sets placement to
# what it is.
is_centred() {
    local frame area
    frame=($(framed "$1" "$2"))
    area=($(work_area))
    [ ${#area[@]} -eq 4 ] || area=(0 0 $(DISPLAY=$xwayland xdotool getdisplaygeometry))
    placement="frame ${frame[2]} x ${frame[3]} at ${frame[0]},${frame[1]} on a work area of ${area[2]} x ${area[3]} at ${area[0]},${area[1]}"
    [ "${frame[0]}" -eq $((area[0] + (area[2] - frame[2]) / 2)) ] \
        && [ "${frame[1]}" -eq $((area[1] + (area[3] - frame[3]) / 2)) ]
}

# The screen with that caption is shown, framed and centred on the work area
# where the compositor places a client's window as it asks (weston places
# every window itself); sets window.
expect_centred() {
    window=$(window_of "$1")
    if [ "$compositor" = weston ]; then
        is_centred "$window" "$1" || true
    else
        x_within is_centred "$window" "$1" || fail "\"$1\" is not centred: $placement"
    fi
    echo "    \"$1\": $placement"
}

# The maximise that a user would try leaves the window at its size and the
# program running. Where the compositor tells what its title bar and menu
# offer (mutter and KWin), maximise is not among it; a double click on the
# title bar (weston's is 24 pixels high above the client area and tells no
# extents) may maximise the window, which must take its size back.
expect_fixed() {
    local x y w h top=24 actions
    read -r x y w h <<< "$(client_area "$window")"
    actions=$(DISPLAY=$xwayland xprop -id "$window" _NET_WM_ALLOWED_ACTIONS 2> /dev/null)
    [[ $actions != *MAXIMIZE* ]] || fail "$compositor offers to maximise the window: $actions"
    [ "$compositor" = weston ] || [[ $actions == *_NET_WM_ACTION_MINIMIZE* ]] \
        || fail "$compositor offers no minimise: $actions"
    has_frame "$window" && top=$(frame_extents "$window" | cut -d' ' -f3)
    xdo mousemove --sync $((x + w / 2)) $((y - top / 2)) click --repeat 2 --delay 100 1
    sleep 1
    x_within has_size "$window" "$w" "$h" \
        || fail "maximised, the window went from $w x $h to $(client_area "$window" | cut -d' ' -f3-)"
    running || fail "the program ended when maximised: $(head -c 2000 "$dir/stderr")"
}
has_size() { [ "$(client_area "$1" | cut -d' ' -f3-)" = "$2 $3" ]; }

# On native Wayland the program is driven through the nested compositor's
# window on the outer X display, and watched by the Wayland requests and
# events that the client library writes to its stderr, each line beginning
# with its time in brackets (libwayland 1.21 names objects as wl_surface@5,
# 1.23 as wl_surface#5). The rest of stderr is the program's own.
protocol() { grep -a '^\[' "$dir/stderr" || true; }
own_stderr() { grep -av '^\[' "$dir/stderr" || true; }
xo() { DISPLAY=$x_display timeout "$x_timeout" xdotool "$@"; }

# The screen with that caption is shown: its window has the title and then
# the keyboard's focus.
titled_and_focused() {
    protocol | sed -n "/set_title(\"$1\")/,\$p" | grep -qE 'wl_keyboard[@#][0-9]+\.enter\('
}
expect_native() {
    x_within titled_and_focused "$1" || fail "\"$1\" is not shown with the focus; the program \
$(running && echo runs || echo ended); stderr: $(own_stderr | head -c 2000)"
    echo "    \"$1\": shown, focused"
}

# The pointer's place on the program's surface, as its last enter or motion
# event told it: X Y, whole pixels.
pointer_on_surface() {
    protocol | grep -E 'wl_pointer[@#][0-9]+\.(enter|motion)\(' | tail -1 \
        | sed -E 's/.*, (-?[0-9]+)\.[0-9]+, (-?[0-9]+)\.[0-9]+\)$/\1 \2/'
}
points_at() { [ "$(pointer_on_surface)" = "$1 $2" ]; }

# Sets surface to the screen position of the program's surface (its title
# bar included), found by moving the pointer over a grid of the nested screen
# until the surface tells the pointer on it, and then once more, a few pixels
# on, to the place that tells the pointer exactly there.
locate_surface() {
    local x y at events
    for y in 128 384 640 896; do
        for x in 160 480 800 1120; do
            events=$(protocol | grep -cE 'wl_pointer[@#][0-9]+\.(enter|motion)\(' || true)
            xo mousemove --sync "$x" "$y"
            sleep 0.3
            [ "$(protocol | grep -cE 'wl_pointer[@#][0-9]+\.(enter|motion)\(' || true)" -gt "$events" ] || continue
            at=($(pointer_on_surface))
            xo mousemove --sync $((x + 3)) $((y + 3))
            x_within points_at $((at[0] + 3)) $((at[1] + 3)) || fail "the pointer's place on the surface is not told"
            surface=($((x - at[0])) $((y - at[1])))
            return
        done
    done
    fail "the program's surface is nowhere on the screen"
}

# The window's size as the program last told it to the compositor (title bar
# included), and as the compositor last configured it (0 0: the client's
# choice): WIDTH HEIGHT.
told_size() {
    protocol | grep -E 'set_window_geometry\(' | tail -1 | sed -E 's/.*, ([0-9]+), ([0-9]+)\)$/\1 \2/'
}
configured_size() {
    protocol | grep -E 'xdg_toplevel[@#][0-9]+\.configure\(' | tail -1 | sed -E 's/.*configure\(([0-9]+), ([0-9]+),.*/\1 \2/'
}
restored_to() { [ "$(told_size)" = "$1" ] && [[ "$(configured_size)" == "0 0" || "$(configured_size)" == "$1" ]]; }
restored_or_ended() { restored_to "$1" || ! running; }

# A click on the maximise button of Qt's own title bar (the second of its
# buttons from the right) reaches the compositor as a request to maximise,
# and the window comes back to its size, unmaximised, with the program
# running. Weston is the compositor here that leaves the title bar to Qt and
# passes the nested pointer's motion on: KWin draws its own, which offers no
# maximise for a window of fixed size, and nested mutter tells the client no
# motion after the pointer's first entry.
expect_native_fixed() {
    local size
    [ "$compositor" = weston ] || return 0
    # Before 6.7 the toolkit keeps a maximised window at its size hints, a
    # size that weston takes as a protocol error.
    if ! printf '%s\n' 6.7 "$qt_version" | sort -V -C; then
        echo "    not maximised: Qt $qt_version keeps the window at its fixed size, which weston refuses"
        return 0
    fi
    size=$(told_size)
    locate_surface
    xo mousemove --sync $((surface[0] + ${size% *} - 40)) $((surface[1] + 15))
    x_within points_at $((${size% *} - 40)) 15 || fail "the pointer did not reach the maximise button"
    xo click 1
    x_within eval 'protocol | grep -q "set_maximized()"' || fail "the click asked for no maximise"
    sleep 1
    x_within restored_or_ended "$size"
    running || fail "the program ended when maximised: $(own_stderr | head -c 2000)"
    restored_to "$size" || fail "maximised, the window stays at $(told_size), configured $(configured_size)"
    echo "    maximised from the title bar, back at $size"
}

run=0 skipped=0
for row in "${rows[@]}"; do
    run=$((run + 1))
    compositor=${row%/*}
    case ${row#*/} in
    native) echo "$compositor, native Wayland (no XWayland)" ;;
    *) echo "$compositor, ${row#*/} qt6-wayland" ;;
    esac
    if ! nestable "$compositor"; then
        echo "    SKIP: not ${nests[$compositor]}x"
        skipped=$((skipped + 1))
        continue
    fi
    if [ "${row#*/}" = native ]; then
        start_session "$compositor" false
        start_program native
        # The keyboard goes where the outer pointer is: on the nested screen.
        xo mousemove --sync 640 512
        expect_native 'KOR Review Program'
        xo key Return                               # I Agree, with no click
        expect_native 'KOR Limitations'
        expect_native_fixed
        xo key Escape                               # Exit
    else
        start_session "$compositor" true
        start_program "${row#*/}"
        expect_centred 'KOR Review Program'
        xdo key Return                              # I Agree, with no click
        expect_centred 'KOR Limitations'
        expect_fixed
        xdo key Escape                              # Exit
    fi
    x_wait_end "$program_pid" || fail "the program did not end on Esc"
    status=0
    wait "$program_pid" || status=$?
    [ "$status" -eq 0 ] || fail "the program ended with status $status: $(own_stderr | head -c 2000)"
    [ -z "$(own_stderr)" ] || fail "the program wrote to stderr: $(own_stderr | head -c 2000)"
    end_session || exit 1
done
echo "$((${#rows[@]} - skipped)) passed, $skipped skipped, 0 failed"
[ "$skipped" -lt ${#rows[@]} ] || exit 77
