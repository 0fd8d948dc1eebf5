#!/usr/bin/env bash
# The real program under the high-contrast schemes a Linux user can pick, on
# an X display under a window manager: each screen walked from the keyboard,
# every text's contrast (a tooltip's too) measured from the pixels of the
# window, one line a text for the table of contrasts. Under each high-contrast scheme every text
# stands at least 4.5 : 1 from its ground and the text boxes' outlines 3 : 1
# from the face; the default scheme keeps its own colours, and a dark scheme
# that is none of them keeps every text readable. A portal that is missing,
# slow or answers garbage changes nothing and delays nothing, and GNOME's
# switch turned while a screen is shown reaches that screen.
#
# usage: high-contrast.sh PROGRAM TEXT-CONTRAST [SCHEME...]
set -euo pipefail

program=$(realpath "$1")
measure=$(realpath "$2")
shift 2
tests_dir=$(cd "$(dirname "$0")" && pwd)

# Scheme, how the desktop tells it, and whether it is a high-contrast one.
schemes=(
    "default             -                  no"
    "kde-white-on-black  kde:white-on-black yes"
    "kde-black-on-white  kde:black-on-white yes"
    "gnome-switch        portal:gnome       yes"
    "portal-contrast     portal:appearance  yes"
    "kde-breeze-dark     kde:breeze-dark    dark"
    "portal-off          portal:off         no"
    "portal-missing      bus                no"
    "portal-garbage      portal:garbage     no"
)
[ $# -gt 0 ] && mapfile -t schemes < <(printf '%s\n' "${schemes[@]}" | grep -E "^($(IFS='|'; echo "$*")) ")

. "$tests_dir/need-tools.sh" Xvfb openbox xdotool xev xprop dbus-daemon /usr/bin/python3
/usr/bin/python3 -c 'from gi.repository import Gio' 2> /dev/null || {
    echo "SKIPPED: python3-gi is not installed (scripts/install-deps.sh installs it)"
    exit 77
}
source "$tests_dir/../scripts/x-session.sh"
work=$(mktemp -d)
cleanup() {
    x_stop
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $scheme: $*" >&2
    exit 1
}
x_fail() { fail "$@"; }

x_start_display 1280x1024x24
display=$x_display
x_start_window_manager
xdo() { DISPLAY=$display timeout "$x_timeout" xdotool "$@"; }
xdo mousemove 0 0

# A KDE colour scheme as Plasma writes it into kdeglobals: per colour set its
# background and foreground (R,G,B).
kde_colours() {
    local set background foreground
    echo "[General]"
    echo "ColorScheme=$1"
    shift
    while [ $# -gt 0 ]; do
        set=$1 background=$2 foreground=$3
        shift 3
        echo
        echo "[Colors:$set]"
        for key in BackgroundNormal BackgroundAlternate; do echo "$key=$background"; done
        for key in ForegroundNormal ForegroundActive ForegroundInactive ForegroundLink \
            ForegroundVisited ForegroundNegative ForegroundNeutral ForegroundPositive \
            DecorationFocus DecorationHover; do
            echo "$key=$foreground"
        done
    done
}
kde_scheme() {
    case $1 in
    white-on-black)
        kde_colours HighContrastBlack Window 0,0,0 255,255,255 View 0,0,0 255,255,255 \
            Button 0,0,0 255,255,255 Selection 255,255,0 0,0,0 Tooltip 0,0,0 255,255,255 ;;
    black-on-white)
        kde_colours HighContrastWhite Window 255,255,255 0,0,0 View 255,255,255 0,0,0 \
            Button 255,255,255 0,0,0 Selection 0,0,128 255,255,255 Tooltip 255,255,255 0,0,0 ;;
    breeze-dark)
        kde_colours BreezeDark Window 49,54,59 239,240,241 View 35,38,41 239,240,241 \
            Button 49,54,59 239,240,241 Selection 61,174,233 239,240,241 \
            Tooltip 49,54,59 239,240,241 ;;
    esac
}

# Starts the program for the scheme: its home, the desktop's variables, and
# a session bus with the portal where the scheme has one.
start_program() {
    local how=$1
    dir="$work/$scheme"
    mkdir -p "$dir/home/.config" "$dir/runtime"
    chmod 700 "$dir/runtime"
    desktop=()
    bus=()
    case $how in
    kde:*)
        # Plasma's session bus, without a portal.
        kde_scheme "${how#kde:}" > "$dir/home/.config/kdeglobals"
        x_start_session_bus
        bus=(DBUS_SESSION_BUS_ADDRESS="$x_bus_address")
        desktop=(XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5) ;;
    portal:* | bus)
        x_start_session_bus
        bus=(DBUS_SESSION_BUS_ADDRESS="$x_bus_address")
        desktop=(XDG_CURRENT_DESKTOP=GNOME)
        if [ "$how" != bus ]; then
            exec {portal_out}< <(exec env "${bus[@]}" /usr/bin/python3 "$tests_dir/fake-portal.py" "${how#portal:}")
            portal_pid=$!
            x_track "$portal_pid"
            read -r -t "$x_timeout" -u "$portal_out" ready || fail "the portal did not start"
        fi ;;
    esac
    started=$(date +%s%N)
    env -i PATH=/usr/bin:/bin HOME="$dir/home" XDG_RUNTIME_DIR="$dir/runtime" LANG=C.UTF-8 \
        DISPLAY="$display" "${desktop[@]}" "${bus[@]}" "$program" > "$dir/stdout" 2> "$dir/stderr" &
    program_pid=$!
    x_track "$program_pid"
}

# Waits for the window with that caption and gives it the keyboard.
screen() {
    window=$(x_wait_window "$1") || fail "no window \"$1\": $(head -c 2000 "$dir/stderr")"
    xdo windowfocus --sync "$window"
}

# Measures the regions (lines "NAME LEFT TOP WIDTH HEIGHT [edge]", twips) in
# a screenshot of the window, once none of the named texts is blank: the
# screen may still be painting what the last key asked for. Sets measured.
shoot() {
    local regions=$1 shot="$dir/$2.png" texts=$3
    measured=
    x_within shot_shows "$regions" "$shot" "$texts" || fail "$2: blank texts: $measured"
}
shot_shows() {
    measured=$(DISPLAY=$display "$measure" "$window" "$2" <<< "$1") || return 1
    ! grep -E "^($3) .* 1\.0$" <<< "$measured" > /dev/null
}

terms_regions="Text1 4200 7680 3735 285
Text1-outline 4200 7680 3735 285 edge
cmdContinue 4620 7020 1215 375
Command1 6180 7020 1215 375
page 60 1400 3000 2800"
right_regions="lblQuestion 2280 4680 7335 855
lblResponse2 6960 5640 3615 495
lblCorrect 240 2400 2535 375
lblPercent 240 2880 2535 375
lblMain1 360 6600 3375 360
Label2 360 6960 3375 375
cmdEnter 5460 5580 1215 372
txtAnswer-outline 5400 6120 1335 492 edge
cmdEnteranswer 5460 6780 1215 372
cmdExit 1500 7500 1215 372
cmdTerms 1140 6180 1815 375
Label1 60 60 3000 1000"
wrong_regions="lblResponse2 6960 5640 3615 495
lblResponse 6960 6240 3615 495
lblRef 6960 6840 3615 495"
completion_regions="Label3 2520 4800 7335 375
lblPercent 2280 5280 7575 375
Label4 2400 5880 7335 495
lblMain1 360 7560 3375 360
Label2 360 7920 3375 375
Command4 5460 6540 1335 372
cmdExit 5460 7140 1335 372
cmdTerms 1140 7140 1815 375"

# The table's lines of a state, and the checks of the scheme's kind.
report() {
    local state=$1 kind=$2 name ink ground ratio
    while read -r name ink ground ratio; do
        echo "$scheme | $state | $name | $ink on $ground | $ratio : 1"
        case $name in
        page | Label1) continue ;;
        *-outline) [ "$kind" = yes ] || continue; need=3 ;;
        *) [ "$kind" != no ] || continue; need=4.5 ;;
        esac
        awk -v r="$ratio" -v n="$need" 'BEGIN { exit !(r >= n) }' \
            || fail "$state: $name at $ratio : 1 ($ink on $ground), less than $need : 1"
    done <<< "$measured"
}

# A colour that the table gives for a region of the state.
colour_of() {
    awk -v n="$2" -v f="$3" '$1 == n { print $f }' <<< "$1"
}

# Whether the terms screen's page has taken the face colour of Qt's own
# palette, as GNOME's high contrast gives it.
page_is_face() {
    measured=$(DISPLAY=$display "$measure" "$window" "$dir/after.png" <<< "$terms_regions") || return 1
    [ "$(colour_of "$measured" page 2)" = "#efefef" ]
}

# Whether the correct answer line is painted in that colour, or not.
answer_line_in() {
    measured=$(DISPLAY=$display "$measure" "$window" "$dir/switched.png" <<< "$wrong_regions") || return 1
    [ "$(colour_of "$measured" lblResponse 2)" = "$1" ]
}
answer_line_not_in() { ! answer_line_in "$1"; }

# Sets tip to the program's shown tooltip window, where there is one.
tooltip_shown() {
    tip=$(xdo search --onlyvisible --class kor-review | grep -vx "$window" | head -n 1)
    [ -n "$tip" ]
}

# The cockpit picture's tooltip, with the pointer resting on the picture;
# then the pointer back in the corner and the tooltip gone.
measure_tooltip() {
    local screen_window=$window
    xdo mousemove --window "$window" 400 180
    x_within tooltip_shown || fail "no tooltip over the cockpit picture"
    window=$tip
    shoot "tooltip 0 0 15000 1500" tooltip tooltip
    window=$screen_window
    xdo mousemove 0 0
    x_within eval '! tooltip_shown' || fail "the tooltip stays"
}

walk() {
    local kind=$1
    screen 'KOR Review Program'
    shoot "$terms_regions" terms 'Text1|cmdContinue|Command1'
    terms=$measured
    report terms "$kind"
    xdo key Return
    screen 'KOR Limitations'
    xdo key Return
    xdo type 40
    xdo key Return
    shoot "$right_regions" right 'lblQuestion|lblResponse2|lblCorrect|lblPercent'
    right=$measured
    report "right answer" "$kind"
    measure_tooltip
    report "right answer" "$kind"
    xdo key Return
    xdo type 0
    xdo key Return
    shoot "$wrong_regions" wrong 'lblResponse|lblRef'
    report "wrong answer" "$kind"
    for _ in $(seq 33); do xdo key Return Return; done
    xdo key Return
    screen 'KOR Quit or Continue\?'
    shoot "$completion_regions" completion 'Label3|lblPercent|Label4'
    report completion "$kind"
    xdo key Escape
    x_wait_end "$program_pid" || fail "Esc did not end the program"
    wait "$program_pid" || fail "the program ended with status $?"
    [ ! -s "$dir/stderr" ] || fail "the program wrote to stderr: $(head -c 2000 "$dir/stderr")"
}

for row in "${schemes[@]}"; do
    read -r scheme how kind <<< "$row"
    start_program "$how"
    walk "$kind"
    # The page and band: white outside high contrast, the scheme's window
    # colour under it (the ground of the terms screen's text box stays its own).
    page=$(colour_of "$terms" page 2)
    band=$(colour_of "$right" Label1 2)
    face=$(colour_of "$right" lblResponse2 3)
    case $kind in
    yes) [ "$page" = "$face" ] && [ "$band" = "$face" ] \
        || fail "page $page and band $band, not the face $face" ;;
    *) [ "$page" = "#ffffff" ] && [ "$band" = "#ffffff" ] || fail "page $page and band $band, not white" ;;
    esac
    case $scheme,$kind in
    default,*) default_terms="$dir/terms.png" ;;
    portal-*,no)
        # Nothing of the default changed: the same pixels as without a portal.
        [ -z "${default_terms:-}" ] || cmp -s "$default_terms" "$dir/terms.png" \
            || fail "the terms screen differs from the default's" ;;
    esac
    x_stop
    x_start_display 1280x1024x24
    display=$x_display
    x_start_window_manager
    xdo mousemove 0 0
done

# A portal that answers 3 seconds late: the terms screen as soon as without
# one, in the default colours; once the answer comes, GNOME's high contrast.
if [ $# -eq 0 ] || [[ " $* " == *" portal-slow "* ]]; then
    scheme=portal-slow
    start_program portal:slow
    screen 'KOR Review Program'
    shown=$((($(date +%s%N) - started) / 1000000))
    ((shown < 2500)) || fail "the terms screen came after $shown ms"
    shoot "$terms_regions" before 'Text1|cmdContinue|Command1'
    [ "$(colour_of "$measured" page 2)" = "#ffffff" ] || fail "high contrast before the portal answered"
    x_within page_is_face || fail "the portal's late answer did not reach the terms screen"
    echo "$scheme | terms screen shown after $shown ms; high contrast once the portal answered"
    # "Exit Program" from the keyboard: the third control in the tab order.
    xdo key Tab Tab Return
    x_wait_end "$program_pid" || fail "Exit Program did not end the program"
    x_stop
    x_start_display 1280x1024x24
    display=$x_display
    x_start_window_manager
fi

# GNOME's switch turned on while the quiz screen shows a wrong answer, and
# off again: the correct answer line takes the scheme's text colour, then its
# own again.
if [ $# -eq 0 ] || [[ " $* " == *" switch-while-shown "* ]]; then
    scheme=switch-while-shown
    start_program portal:off
    screen 'KOR Review Program'
    xdo key Return
    screen 'KOR Limitations'
    xdo key Return Return
    shoot "$wrong_regions" off 'lblResponse'
    [ "$(colour_of "$measured" lblResponse 2)" != "#000000" ] || fail "the answer line is black: $measured"
    kill -USR1 "$portal_pid"
    x_within answer_line_in '#000000' || fail "the switch did not reach the shown screen: $measured"
    echo "$scheme | switch on | $(awk '$1 == "lblResponse"' <<< "$measured")"
    kill -USR2 "$portal_pid"
    x_within answer_line_not_in '#000000' || fail "the switch back did not reach the shown screen: $measured"
    echo "$scheme | switch off | $(awk '$1 == "lblResponse"' <<< "$measured")"
    xdo key Escape
    x_wait_end "$program_pid" || fail "Esc did not end the program"
fi
echo "high contrast: every scheme as expected"
