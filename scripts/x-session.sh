# An X display of one's own for the checks, scripts and benchmarks that run
# a program on a real window system: an Xvfb, a window manager, a session
# bus, waiting for a window, and the end of everything started here. Sourced,
# not run:
#
#   source scripts/x-session.sh
#   x_start_display 1280x1024x24 [XVFB-OPTION...]   # sets x_display (":N")
#   x_start_window_manager                           # openbox, managing windows;
#                                                    # sets x_window_manager (its pid)
#   x_start_session_bus                              # sets x_bus_address
#   some-program & x_track $!                        # ended by x_stop too
#   window=$(x_wait_window 'KOR Limitations')
#   x_within test -S "$socket"                       # a state, polled until true
#   x_stop                                           # ends all of it, waits
#
# Every wait is bounded: it ends with an error after x_timeout seconds. The
# functions report failure through x_fail, which callers may redefine.

x_timeout=${x_timeout:-30}
x_started=()
x_log_dir=
x_display=${DISPLAY:-}
x_bus_address=
x_window_manager=

x_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Sets x_log_dir, a folder for the servers' own output shown when they fail,
# made on first use and removed by x_stop. Called in this shell, never in a
# $(...) subshell, whose x_log_dir would be lost with its folder left behind.
x_logs() {
    [ -n "$x_log_dir" ] || x_log_dir=$(mktemp -d)
}

# Records a process started in the background here, for x_stop to end.
x_track() {
    x_started+=("$@")
}

# Starts an X server with that screen (WIDTHxHEIGHTxDEPTH) on a display
# number it picks itself, and sets x_display once the server takes clients.
#
# Xvfb -displayfd takes no lock file, and its Unix socket file is not safe
# while other servers come and go: a server that finds a number free (by its
# abstract socket) first removes the socket file of that number, and a
# server that ends removes its file by name, so that one ending while
# another starts takes the newcomer's file with it. Here the server listens
# on the abstract socket alone, which every X client on Linux tries first:
# it makes no file to lose, and removes no other server's.
#
# A server also resets when its last client leaves, dropping the connections
# still in their handshake: a short-lived client (xdotool looking for a
# window) leaving just as the program connects would cost the program its
# display. -noreset keeps it up.
x_start_display() {
    local screen=$1 log number fd
    shift
    x_logs
    log="$x_log_dir/xvfb-$((${#x_started[@]} + 1)).log"
    exec {fd}< <(exec Xvfb -displayfd 1 -noreset -nolisten tcp -nolisten unix \
        -screen 0 "$screen" "$@" 2> "$log")
    x_track $!
    read -r -t "$x_timeout" -u "$fd" number || x_fail "Xvfb did not start: $(cat "$log")"
    exec {fd}<&-
    x_display=":$number"
}

# Starts openbox on the display and returns once it manages windows: a
# window mapped before then may stay unmapped. Openbox runs its startup
# command at that moment; the command writes into a pipe read here.
x_start_window_manager() {
    local log fifo fd ready
    x_logs
    log="$x_log_dir/openbox-$((${#x_started[@]} + 1)).log"
    fifo="$x_log_dir/openbox-ready"
    mkfifo "$fifo"
    exec {fd}<> "$fifo"
    DISPLAY=$x_display openbox --startup "sh -c 'echo ready > $fifo'" > "$log" 2>&1 &
    x_window_manager=$!
    x_track $!
    read -r -t "$x_timeout" -u "$fd" ready || x_fail "openbox did not start: $(cat "$log")"
    exec {fd}<&-
    rm -f "$fifo"
}

# Starts a session bus and sets x_bus_address once it takes connections.
x_start_session_bus() {
    local log fd
    x_logs
    log="$x_log_dir/dbus-$((${#x_started[@]} + 1)).log"
    exec {fd}< <(exec dbus-daemon --session --nofork --nopidfile --print-address=1 2> "$log")
    x_track $!
    read -r -t "$x_timeout" -u "$fd" x_bus_address || x_fail "the session bus did not start: $(cat "$log")"
    exec {fd}<&-
}

# The id of a viewable window whose title matches the regular expression,
# once there is one. It is looked for again after each change on the screen
# that xev reports (windows made, mapped, moved, destroyed; properties of
# the root, which a window manager sets as it manages windows), and at least
# once a second for windows inside another one, such as those on Wine's
# desktop window, whose changes the root does not see.
x_wait_window() {
    local pattern=$1 window= events fd line watching= deadline=$((SECONDS + x_timeout))
    exec {fd}< <(DISPLAY=$x_display exec stdbuf -oL xev -root -event substructure -event property 2> /dev/null)
    events=$!
    # xev watches once it reports the change of a property set for that
    # (set again until it does); whatever comes after is seen. A read that
    # fails before its time is up met the end of xev: there is no display.
    while [ -z "$watching" ] && ((SECONDS < deadline)); do
        DISPLAY=$x_display xprop -root -f _X_SESSION_WAIT 8s -set _X_SESSION_WAIT "$SECONDS" 2> /dev/null
        while [ -z "$watching" ]; do
            read -r -t 0.2 -u "$fd" line || { (($? > 128)) && break; deadline=0; break; }
            [[ $line != *_X_SESSION_WAIT* ]] || watching=1
        done
    done
    while [ -n "$watching" ]; do
        # xdotool gives up when a window it walks past is destroyed: the next
        # change tries again.
        window=$(DISPLAY=$x_display timeout "$x_timeout" xdotool search --onlyvisible --name "^$pattern\$" \
            2> /dev/null | head -n 1) || true
        [ -n "$window" ] && break
        ((SECONDS < deadline)) || break
        read -r -t 1 -u "$fd" line || (($? > 128)) || break
        # The rest of that report and any that followed: one search for all.
        while read -r -t 0 -u "$fd" && read -r -t 1 -u "$fd" line; do :; done
    done
    kill "$events" 2> /dev/null
    wait "$events" 2> /dev/null
    exec {fd}<&-
    [ -n "$window" ] || return 1
    echo "$window"
}

# Waits until the command succeeds, trying it every tenth of a second for
# up to x_timeout seconds: for states that no event here reports.
x_within() {
    local deadline=$((SECONDS + x_timeout))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# Waits until the process has ended (tail looks every 50 ms); fails if it
# runs on after x_timeout seconds (or after $2 seconds).
x_wait_end() {
    timeout "${2:-$x_timeout}" tail --pid="$1" -s 0.05 -f /dev/null
}

# Whether the process runs and is a child of this shell: a process that has
# ended and been reaped may have left its number to another.
x_is_child() {
    [ "$(ps -o ppid= -p "$1" 2> /dev/null | tr -d ' ')" = "$BASHPID" ]
}

# Ends every process recorded with x_track, last started first, and waits
# until each has ended: one that is still there after x_timeout seconds is
# killed. Removes the servers' output.
x_stop() {
    local i pid
    for ((i = ${#x_started[@]} - 1; i >= 0; i--)); do
        pid=${x_started[i]}
        x_is_child "$pid" && kill "$pid" 2> /dev/null
    done
    for pid in "${x_started[@]}"; do
        x_wait_end "$pid" || ! x_is_child "$pid" || kill -KILL "$pid" 2> /dev/null
        wait "$pid" 2> /dev/null || true
    done
    x_started=()
    [ -z "$x_log_dir" ] || rm -rf "$x_log_dir"
    x_log_dir=
}
