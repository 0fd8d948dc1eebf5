#!/usr/bin/env bash
# Runs the program as a user would, on a display and a session bus of its
# own, under strace, through a whole pass from the keyboard. Fails if the
# program or any process it starts writes, creates or removes a file or
# folder, or opens a socket other than to the X server and the session bus.
#
# usage: touches-nothing.sh PROGRAM
set -euo pipefail

program=$(realpath "$1")
source "$(dirname "$0")/../scripts/x-session.sh"
work=$(mktemp -d)
cleanup() {
    x_stop
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

. "$(dirname "$0")/need-tools.sh" Xvfb xdotool xev xprop strace dbus-daemon

# A fresh user: empty home, private runtime folder, as a desktop session has.
mkdir -m 700 "$work/home" "$work/runtime"

x_start_display 1280x1024x24
display=$x_display
x_start_session_bus
bus_address=$x_bus_address
bus_socket=$(sed -n 's/^unix:path=\([^,]*\).*/\1/p' <<< "$bus_address")
[ -n "$bus_socket" ] || fail "unexpected session bus address $bus_address"

# LeakSanitizer (in the sanitizer build) stops the world with ptrace, which
# strace already holds; the other tests check for leaks.
env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8 \
    DISPLAY="$display" DBUS_SESSION_BUS_ADDRESS="$bus_address" \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
    strace -f -ff -qq -o "$work/trace" \
    -e trace=open,openat,openat2,creat,truncate,mknod,mknodat,mkdir,mkdirat,rmdir,unlink,unlinkat,rename,renameat,renameat2,link,linkat,symlink,symlinkat,socket,socketpair,connect,bind \
    "$program" &
program_pid=$!
x_track "$program_pid"

xdo() { DISPLAY="$display" timeout "$x_timeout" xdotool "$@"; }
# Waits for the screen with that caption and gives it the keyboard.
screen() {
    local window
    window=$(x_wait_window "$1") || fail "no window \"$1\""
    xdo windowfocus --sync "$window"
}

screen 'KOR Review Program'
xdo key Return                          # I Agree
screen 'KOR Limitations'
for _ in $(seq 35); do
    xdo key Return                      # Next Question
    xdo type 40
    xdo key Return                      # Enter Answer
done
xdo key Return                          # the 36th Next Question
screen 'KOR Quit or Continue\?'
xdo key Escape                          # Exit

x_wait_end "$program_pid" || fail "the program did not end on Esc"
wait "$program_pid" || fail "the program ended with status $?"

# What the toolkit does itself, each matched as a whole traced line.
allowed=(
    # Qt makes sure that the runtime folder of the session exists.
    "mkdir(\"$work/runtime\", 0700) = -1 EEXIST (File exists)"
)

# Every call that writes, creates or removes, every socket that is not a Unix
# one, and every connection elsewhere than to the X server or the session bus.
trace=$(cat "$work"/trace.*)
touched=$(
    {
        grep -E '^(open|openat|openat2)\(' <<< "$trace" | grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC'
        grep -E '^(creat|truncate|mknod|mknodat|mkdir|mkdirat|rmdir|unlink|unlinkat|rename|renameat|renameat2|link|linkat|symlink|symlinkat|bind)\(' <<< "$trace"
        grep -E '^(socket|socketpair)\(' <<< "$trace" | grep -vE '^(socket|socketpair)\(AF_UNIX,'
        grep -E '^connect\(' <<< "$trace" \
            | grep -vF -e "sun_path=@\"$(x_socket)\"" -e "sun_path=\"$bus_socket\""
    } | grep -vxF "${allowed[@]/#/-e}" || true
)
[ -z "$touched" ] || fail "the program touched the system:"$'\n'"$touched"
echo "touches nothing: $(wc -l <<< "$trace") calls traced"
