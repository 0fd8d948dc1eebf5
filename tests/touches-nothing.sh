#!/usr/bin/env bash
# Runs the program as a user would, on a display and a session bus of its
# own, under strace, through a whole pass from the keyboard. Fails if the
# program or any process it starts writes, creates or removes a file or
# folder, or opens a socket other than to the X server and the session bus.
#
# usage: touches-nothing.sh PROGRAM
set -euo pipefail

program=$(realpath "$1")
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

. "$(dirname "$0")/need-tools.sh" Xvfb xdotool strace dbus-daemon

# A fresh user: empty home, private runtime folder, as a desktop session has.
mkdir -m 700 "$work/home" "$work/runtime"

Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3> "$work/display" 2> "$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
display=":$(head -n 1 "$work/display")"
x_socket="/tmp/.X11-unix/X${display#:}"

dbus-daemon --session --fork --print-address=4 --print-pid=5 4> "$work/bus" 5> "$work/bus.pid"
pids+=("$(head -n 1 "$work/bus.pid")")
bus_address=$(head -n 1 "$work/bus")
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
pids+=("$program_pid")

xdo() { DISPLAY="$display" timeout 20 xdotool "$@"; }
# Waits for the screen with that caption and gives it the keyboard. The search
# is repeated: xdotool gives up when a window it walks past is destroyed.
screen() {
    local window=
    for _ in $(seq 100); do
        window=$(xdo search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "no window \"$1\""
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

for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$program_pid" 2>/dev/null && fail "the program did not end on Esc"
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
            | grep -vF -e "sun_path=@\"$x_socket\"" -e "sun_path=\"$x_socket\"" -e "sun_path=\"$bus_socket\""
    } | grep -vxF "${allowed[@]/#/-e}" || true
)
[ -z "$touched" ] || fail "the program touched the system:"$'\n'"$touched"
echo "touches nothing: $(wc -l <<< "$trace") calls traced"
