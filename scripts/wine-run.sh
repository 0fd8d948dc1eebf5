#!/usr/bin/env bash
# Runs a Windows program under Wine in the given prefix, making the prefix
# first if it does not exist yet: wine-run.sh PREFIX PROGRAM [ARGUMENT...]
# With KOR_WINE_TEST=1 the program is a Qt test: it runs in a session of its
# own (below), on Qt's Windows platform, and its report is printed (QTest
# under Wine writes nothing to the terminal, only to a file).
# wine-run.sh PREFIX --session COMMAND [ARGUMENT...] runs a command of this
# machine in a session: a copy of the prefix and an X display of its own,
# named by WINEPREFIX and DISPLAY, with Wine's loader in WINE.
# wine-run.sh PREFIX --copy FOLDER makes FOLDER such a copy of the prefix,
# for a caller that runs its own session (tests/system/harness/wine.py).
set -euo pipefail
prefix=$1
shift
# Wine's 64-bit loader itself: the wine wrapper would ask for 32-bit Wine.
wine=/usr/lib/wine/wine64
# Wine here neither offers to install Mono and Gecko nor copies the Start
# menu into this machine's menus.
export WINEPREFIX=$prefix WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

make_prefix() {
    rm -rf "$prefix"
    wineboot --init > /dev/null 2>&1
    wineserver --wait
    # Debian's Wine looks for its own fonts (Tahoma, MS Sans Serif) in a
    # folder it does not install them in.
    cp /usr/share/wine/fonts/* "$prefix/drive_c/windows/Fonts/"
    # No Times New Roman here: the metric-compatible Liberation Serif stands in.
    "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Times New Roman' \
        /d 'Liberation Serif' /f > /dev/null 2>&1
    # Wine's own desktop window: Wine then places, activates and focuses the
    # windows as Windows does, where a bare X server would leave them without
    # focus (there is no window manager).
    "$wine" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f > /dev/null 2>&1
    "$wine" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f > /dev/null 2>&1
    # No debugger for a process that crashes: it ends, as under Windows with
    # no debugger set. Now and then, on a busy machine, Wine's own driver
    # host (winedevice.exe, in its ntoskrnl) crashes; the debugger that Wine
    # started then wrote its own keys into the registry, which the
    # installers' checks compare. A crash of the program still fails its
    # checks: its window, its events and its exit code are gone.
    "$wine" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger \
        /d false /f > /dev/null 2>&1
    wineserver --wait
}

# A prefix has one Wine server and one desktop, on one display: each session
# gets its own, as linked copies of the prefix's files, with the files that
# Wine rewrites (the registry, the .ini files) copied.
copy_prefix() {
    cp -al "$prefix/." "$1/"
    (cd "$prefix" && find . -maxdepth 3 \( -name '*.reg' -o -name '*.ini' \) \
        -exec cp --remove-destination {} "$1/{}" \;)
}

source "$(dirname "$0")/made-once.sh"
made_once "$prefix" make_prefix

if [ "${1:-}" = --copy ]; then
    copy_prefix "$2"
    exit
fi
session=0
[ "${1:-}" = --session ] && { session=1; shift; }
if [ $session = 0 ] && [ "${KOR_WINE_TEST:-}" != 1 ]; then
    exec "$wine" "$@"
fi

run=$(mktemp -d "$prefix-run.XXXXXX")
copy_prefix "$run"
export WINEPREFIX=$run
report=$run/report.txt

source "$(dirname "$0")/x-session.sh"
# Whatever ends the session, a signal included, ends its Wine and its display.
trap 'wineserver --kill 2> /dev/null || true; x_stop; rm -rf "$run"' EXIT
trap 'exit 143' TERM INT HUP
x_start_display 1280x1024x24
export DISPLAY=$x_display WINE=$wine
unset QT_QPA_PLATFORM
# Run in the background and waited for, so that a signal ends the session at
# once (bash runs a trap only after its foreground command has ended).
status=0
if [ $session = 1 ]; then
    "$@" &
    wait $! || status=$?
else
    "$wine" "$@" -o "Z:${report//\//\\},txt" &
    wait $! || status=$?
    cat "$report"
fi
exit $status
