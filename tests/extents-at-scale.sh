#!/usr/bin/env bash
# Where the accessibility tree puts each screen at every desktop scale: the
# program on an X display with a window manager, scaled as GNOME scales it
# (Xft.dpi in the X resources) and as Plasma does (QT_SCREEN_SCALE_FACTORS),
# each screen walked to from the keyboard. The AT-SPI extents of every
# window must be X's geometry of it, and every focusable control must lie
# inside its window.
#
# Qt's AT-SPI bridge (6.4 on Debian 12, 6.8 on Debian 13) answers GetExtents
# with QAccessibleInterface::rect(), in device-independent pixels, where
# AT-SPI means screen pixels: at a scale above 100 % every extent is X's
# divided by the scale. The program cannot change that answer; this check
# expects exactly that quotient, and fails where the bridge starts scaling,
# as it does where the scale is 100 %.
#
# usage: extents-at-scale.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/../scripts/x-session.sh"

# One screen: its X geometry and the tree's extents, compared at that scale.
check_screen() {
    local row=$1 scale=$2 title=$3 window geometry
    window=$(x_wait_window "${title//\?/\\?}") || fail "$row: no window \"$title\""
    # The window as X shows it, in screen pixels.
    geometry=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')
    x_within eval '"$python" "$work/extents.py" > "$work/tree" && grep -q "^window ${title// /_} " "$work/tree"' \
        || fail "$row: the tree has no window \"$title\""
    awk -v row="$row" -v scale="$scale" -v title="${title// /_}" -v x="$geometry" '
        BEGIN { split(x, g, " ") }
        # Qt rounds each logical coordinate: a pixel either way.
        function near(a, b) { return a - b <= 1 && b - a <= 1 }
        $1 == "window" && $2 == title {
            found = 1
            for (i = 1; i <= 4; i++) {
                win[i] = $(i + 2)
                if (!near($(i + 2) * scale, g[i]))
                    bad = bad sprintf("\n  window %s: tree %s %s %s %s x %s, X %s", $2, $3, $4, $5, $6, scale, x)
            }
            next
        }
        $1 == "window" { found = 0 }
        $1 == "control" && found {
            if ($3 < win[1] || $4 < win[2] || $3 + $5 > win[1] + win[3] || $4 + $6 > win[2] + win[4])
                bad = bad sprintf("\n  control %s (%s %s %s %s) outside its window", $2, $3, $4, $5, $6)
            controls++
        }
        END {
            if (bad != "") { print "FAIL: " row ":" bad; exit 1 }
            if (!controls) { print "FAIL: " row ": no control of \"" title "\" in the tree"; exit 1 }
            printf "%-13s %-22s X %-20s tree %s %s %s %s (x %s), %d controls inside\n", row, title, x, win[1], win[2], win[3], win[4], scale, controls
        }' "$work/tree"
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The program in a session bus of its own, walked through its three screens:
# "I Agree", then every question left empty, to the completion screen.
walk() {
    local row=$1 scale=$2 program_pid answered
    "$program" > "$work/program.out" 2>&1 &
    program_pid=$!
    x_track "$program_pid"
    check_screen "$row" "$scale" "KOR Review Program"
    xdotool key Return
    check_screen "$row" "$scale" "KOR Limitations"
    for answered in $(seq 35); do xdotool key Return Return; done
    xdotool key Return
    check_screen "$row" "$scale" "KOR Quit or Continue?"
    xdotool key Escape
    x_wait_end "$program_pid" || fail "$row: the program did not end on Esc"
}

if [ "${1:-}" = --session ]; then
    shift
    trap x_stop EXIT
    trap 'exit 1' INT TERM
    program=$1 work=$2 python=$3
    walk "$4" "$5"
    exit
fi

program=$(realpath "$1")
. "$(dirname "$0")/need-tools.sh" Xvfb xdotool xprop xwininfo openbox dbus-run-session
# Orca's Python, with the AT-SPI bindings, is the system's.
python=/usr/bin/python3
if [ ! -x /usr/libexec/at-spi-bus-launcher ] || ! "$python" -c 'import gi; gi.require_version("Atspi", "2.0")' 2> /dev/null; then
    echo "SKIPPED: at-spi2-core or its Python bindings are not installed (scripts/install-deps.sh installs them)"
    exit 77
fi

work=$(mktemp -d)
trap 'x_stop; rm -rf "$work"' EXIT
trap 'exit 1' INT TERM

# The extents, in screen coordinates, of the program's windows and of every
# showing, focusable control in them: "window|control NAME X Y W H".
cat > "$work/extents.py" <<'EOF'
import gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi

def extents(o):
    e = o.get_extents(Atspi.CoordType.SCREEN)
    return f"{e.x} {e.y} {e.width} {e.height}"

def controls(o):
    for i in range(o.get_child_count()):
        c = o.get_child_at_index(i)
        states = c.get_state_set()
        if states.contains(Atspi.StateType.FOCUSABLE) and states.contains(Atspi.StateType.SHOWING):
            print("control", c.get_name().replace(" ", "_"), extents(c))
        controls(c)

desktop = Atspi.get_desktop(0)
for a in range(desktop.get_child_count()):
    app = desktop.get_child_at_index(a)
    for w in range(app.get_child_count()):
        window = app.get_child_at_index(w)
        if window.get_state_set().contains(Atspi.StateType.SHOWING):
            print("window", window.get_name().replace(" ", "_"), extents(window))
            controls(window)
EOF

x_start_display 3200x2400x24
x_start_window_manager
export DISPLAY=$x_display

# The scales: the row, how the desktop asks for it, the factor Qt takes.
while IFS='|' read -r row dpi factors scale; do
    [ -n "$row" ] || continue
    if [ -n "$dpi" ]; then
        xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$dpi"$'\n'
    else
        xprop -root -remove RESOURCE_MANAGER
    fi
    env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 ${factors:+QT_SCREEN_SCALE_FACTORS="$factors"} \
        dbus-run-session -- "$0" --session "$program" "$work" "$python" "$row" "$scale" \
        2> "$work/session.err" || { grep -v '^dbus-daemon' "$work/session.err" >&2; exit 1; }
done <<'EOF'
100 %|||1
GNOME 150 %|144||1.5
GNOME 200 %|192||2
Plasma 150 %||screen=1.5;|1.5
Plasma 200 %||screen=2;|2
EOF
