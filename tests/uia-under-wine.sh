#!/usr/bin/env bash
# What a UI Automation client, as a Windows screen reader is one, gets of the
# Windows program: the controls of every screen, a focus event for each key
# of a walk through the quiz, and the notifications raised where the focus
# stays put, compared line by line with tests/expected/uia-under-wine.txt.
# It runs under Debian 13's Wine 10, in the root of scripts/in-debian13.sh
# (Debian 12's Wine 8 has no working UI Automation client), in a Wine prefix
# of its own, each run in a session of scripts/wine-run.sh.
#
# usage: uia-under-wine.sh [--record] PROGRAM.exe CLIENT.exe WINE_PREFIX
# --record writes what the client got instead, waiting after each step until
# nothing more comes: a new expected transcript, to be read through first.
set -euo pipefail
source_dir=$(realpath "$(dirname "$0")/..")
expected=$source_dir/tests/expected/uia-under-wine.txt

if [ "${1:-}" = --inside ]; then
    shift
    record=$1 program=$2 client=$3 prefix=$4
    log=$(mktemp)
    trap 'rm -f "$log"' EXIT
    # The client's standard error is the log it follows (uia-client.cpp).
    # Each of its waits is bounded; so is the whole, should a call into
    # Wine's UI Automation never return.
    export record program client log expected
    status=0
    "$source_dir/scripts/wine-run.sh" "$prefix" --session bash -c \
        'exec timeout -k 5 240 "$WINE" "$client" $record "Z:${program//\//\\}" "Z:${log//\//\\}" \
            < "$expected" 2> "$log"' || status=$?
    if [ $status != 0 ]; then
        echo "The end of Wine's log of the program:" >&2
        grep -v UiaRaiseNotificationEvent "$log" | tail -n 20 >&2
    fi
    exit $status
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: uia_under_wine runs Wine 10 in the Debian 13 root, which needs root (make test-windows as root)"
    exit 77
fi
record=
[ "${1:-}" != --record ] || { record=--record; shift; }
program=$(realpath "$1") client=$(realpath "$2") prefix=$(realpath -m "$3")
mkdir -p "$(dirname "$prefix")"
# The host's /tmp: the X server there takes its display number by the lock
# files in it, as every other X server here does.
inside=("$source_dir/scripts/in-debian13.sh" --host-tmp --bind "$source_dir" --bind "$(dirname "$program")"
    --bind "$(dirname "$client")" --bind "$(dirname "$prefix")" --
    "$source_dir/tests/uia-under-wine.sh" --inside "$record" "$program" "$client" "$prefix")
if [ -n "$record" ]; then
    exec "${inside[@]}"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
"${inside[@]}" > "$work/got.txt" || status=$?
if ! diff -u "$expected" "$work/got.txt" > "$work/diff.txt" || [ $status != 0 ]; then
    echo "FAIL: the UI Automation client got otherwise (status $status):" >&2
    cat "$work/diff.txt" >&2
    exit 1
fi
echo "UI Automation under Wine 10: $(grep -c '^screen ' "$expected") screens and $(grep -cE '^(press|type) ' "$expected") steps as expected"
