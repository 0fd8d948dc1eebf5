#!/usr/bin/env bash
# One install per PC, whichever of the two installers comes second, under
# Wine in a session of its own (see scripts/wine-run.sh): each row installs
# with one, runs the other, wanting its documented exit code and the prefix
# unchanged, then removes the first, wanting the prefix as it was. Also with
# the first install's entry broken (its folder deleted, its uninstaller
# gone), and with a second setup program started while one runs.
#
# usage: one-install.sh SETUP MSI
# (inside a session: WINEPREFIX, DISPLAY and WINE set)
set -euo pipefail
setup=$1 msi=$2
user=$(id -un)
per_user="C:\\users\\$user\\AppData\\Local\\Programs\\KOR Review"
per_machine='C:\Program Files\KOR Review'
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
source "$(dirname "$0")/prefix-state.sh"
# run_setup CODE WHAT [SWITCH...]: the setup program, silent, for at most 2
# minutes, wanting that exit code.
run_setup() {
    local code=$1 what=$2 status=0
    shift 2
    (cd "$(dirname "$setup")" && timeout 120 "$WINE" cmd /c "$(basename "$setup") /S $*") || status=$?
    [ $status = "$code" ] || fail "$what: exit code $status, not $code"
}
# uninstall FOLDER: the setup program's uninstaller there, silent.
uninstall() {
    local status=0
    timeout 120 "$WINE" "$1\\uninstall.exe" /S || status=$?
    [ $status = 0 ] || fail "uninstall from $1: exit code $status, not 0"
}
# msiexec CODE WHAT ARGUMENT...: the package, with a verbose log in
# msiexec.log, wanting that exit code (of which this machine keeps the
# lowest 8 bits).
msiexec() {
    local code=$1 what=$2 status=0
    shift 2
    timeout 120 "$WINE" msiexec "$@" /qn /l*v "$(windows_path "$work/msiexec.log")" || status=$?
    [ $status = $((code % 256)) ] || fail "$what: msiexec exit code $status, not $code"
}
snapshot() {
    msi_prefix_state
}

# The package installed and removed once: Wine's msiexec makes its own
# folder and keys for the first package it installs (Windows has them from
# the start).
package=$(windows_path "$msi")
msiexec 0 "the package's first install" /i "$package"
msiexec 0 "the package's first removal" /x "$package"
[ -z "$(find "$WINEPREFIX/drive_c" -iname '*kor*review*')" ] || fail "the prefix holds the program before the rows"
clean=$(snapshot)

# The package first: the setup program, per user and per machine, leaves
# it alone (6), also with its folder deleted.
msiexec 0 "the package" /i "$package"
installed=$(snapshot)
for switches in "" /AllUsers; do
    run_setup 6 "setup ${switches:-per user} over the package" "$switches"
    unchanged "setup ${switches:-per user} over the package changed the prefix" "$installed"
done
rm -rf "$(local_path "$per_machine")"
broken=$(snapshot)
run_setup 6 "setup over the package whose folder is deleted"
unchanged "setup over the package whose folder is deleted changed the prefix" "$broken"
msiexec 0 "the package removed" /x "$package"
unchanged "the package's removal left the prefix otherwise than it was" "$clean"

# The setup program first, per user or per machine: the package leaves it
# alone (1603, saying where it is), also with the setup's folder deleted or
# its uninstaller gone; the setup program run again then repairs it.
for row in "per user||$per_user" "per machine|/AllUsers|$per_machine"; do
    IFS='|' read -r name switches folder <<< "$row"
    run_setup 0 "setup $name" "$switches"
    installed=$(snapshot)
    msiexec 1603 "the package over setup $name" /i "$package"
    # Wine's msiexec logs no launch condition's message, only what the
    # package found (Windows logs the message too). Read once Wine's
    # processes have ended: once, under a full make test-windows, this
    # check failed on a log that held the line a moment later.
    wineserver --wait
    grep -qE "^Property\(S\): SETUPFOLDERPER(USER|MACHINE) = ${folder//\\/\\\\}\$" <<< "$(tr -d '\r' < "$work/msiexec.log")" \
        || fail "the package over setup $name: the log names no setup's folder:"$'\n'"$(grep SETUPFOLDER "$work/msiexec.log")"
    unchanged "the package over setup $name changed the prefix" "$installed"
    for damage in "the folder deleted|rm -rf" "the uninstaller gone|rm"; do
        IFS='|' read -r what command <<< "$damage"
        target=$(local_path "$folder")
        [ "$command" = rm ] && target=$target/uninstall.exe
        $command "$target"
        broken=$(snapshot)
        msiexec 1603 "the package over setup $name, $what" /i "$package"
        unchanged "the package over setup $name, $what, changed the prefix" "$broken"
        run_setup 0 "setup $name repairing $what" "$switches"
        unchanged "setup $name repairing $what left the prefix otherwise than its install" "$installed"
    done
    uninstall "$folder"
    unchanged "setup $name removed left the prefix otherwise than it was" "$clean"
done

# Per user first: a silent per-machine setup stops (7), as the interactive
# one does, also with that install's folder deleted.
run_setup 0 "setup per user"
installed=$(snapshot)
run_setup 7 "setup /AllUsers over setup per user" /AllUsers
unchanged "setup /AllUsers over setup per user changed the prefix" "$installed"
rm -rf "$(local_path "$per_user")"
broken=$(snapshot)
run_setup 7 "setup /AllUsers over setup per user whose folder is deleted" /AllUsers
unchanged "setup /AllUsers over setup per user whose folder is deleted changed the prefix" "$broken"
run_setup 0 "setup per user repairing its deleted folder"
uninstall "$per_user"
unchanged "setup per user removed left the prefix otherwise than it was" "$clean"

# Two setup programs at once: while one shows its welcome page, a second
# one stops (8) and changes nothing; Esc then cancels the first (1).
settled_screen "$work/before.png"
(cd "$(dirname "$setup")" && "$WINE" "$(basename "$setup")") &
first=$!
for _ in $(seq 60); do
    sleep 0.5
    import -window root "$work/now.png"
    [ "$(compare -metric AE "$work/now.png" "$work/before.png" null: 2>&1)" != 0 ] && break
done
settled_screen "$work/now.png"
run_setup 8 "a second setup while one runs"
xdotool key Escape
status=0
timeout 30 tail --pid=$first -f /dev/null || fail "the first setup did not end at Esc"
wait $first || status=$?
[ $status = 1 ] || fail "the first setup cancelled at Esc: exit code $status, not 1"
unchanged "two setups at once changed the prefix" "$clean"

echo "one install: the setup program and the package each leave the other's install alone, broken ones included; a per-machine setup leaves a per-user install alone; one setup at a time"
