#!/usr/bin/env bash
# The installer and the uninstaller under Wine, in a session of its own (see
# scripts/wine-run.sh), for each kind of install in the table below: a silent
# install puts down the program, its shortcut and its Apps & features entry;
# a second run upgrades the install where it is, old program file included,
# and makes no second copy; the installed program shows the terms screen;
# while it runs, a silent install and a silent uninstall end with exit code 3
# and change nothing, and (per user) an install from the keyboard, cancelled
# at the request to close the program, ends with 1 and changes nothing; an
# uninstall followed at once by an install leaves a whole install; a silent
# uninstall returns with the program, shortcut and entry gone and, once its
# own file is removed, leaves the prefix as it was (%TEMP% included). Then
# the failures that change nothing, and the version information of the
# installer and of the uninstaller.
#
# usage: installer.sh INSTALLER VERSION EXPECTED_SCREEN.png OLDER_INSTALLER
# (inside a session: WINEPREFIX, DISPLAY and WINE set); OLDER_INSTALLER is
# the installer of an earlier version, with the same program file.
set -euo pipefail
installer=$1 version=$2 expected=$3 older=$4
user=$(id -un)
entry='Software\Microsoft\Windows\CurrentVersion\Uninstall\KOR Review'
user_menu="C:\\users\\$user\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs"
all_menu='C:\ProgramData\Microsoft\Windows\Start Menu\Programs'
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# kind of install | installer switches | install folder | registry | Start menu
kinds=(
    "per user||C:\\users\\$user\\AppData\\Local\\Programs\\KOR Review|HKCU|$user_menu"
    "custom folder|/D=C:\\Apps\\KOR Review|C:\\Apps\\KOR Review|HKCU|$user_menu"
    "per machine|/AllUsers|C:\\Program Files\\KOR Review|HKLM|$all_menu"
)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
source "$(dirname "$0")/prefix-state.sh"
# expect CODE WHAT PROGRAM [ARGUMENT...]: runs a Windows program for at
# most 2 minutes, wanting that exit code.
expect() {
    local code=$1 what=$2 status=0
    shift 2
    timeout 120 "$WINE" "$@" || status=$?
    [ $status != 124 ] || fail "$what: no end within 2 minutes"
    [ $status = "$code" ] || fail "$what: exit code $status, not $code"
}
# ended WHAT PID: waits until a program started in the background has
# ended, within 30 seconds, and puts its exit code in status.
ended() {
    for _ in $(seq 60); do
        kill -0 "$2" 2> /dev/null || break
        sleep 0.5
    done
    ! kill -0 "$2" 2> /dev/null || fail "$1: no end within 30 seconds"
    status=0
    wait "$2" || status=$?
}
# install CODE WHAT [SWITCH...]: runs the installer silently with a command
# line as typed at a prompt, wanting that exit code. (Wine would quote a
# "/D=" with a blank in it, and NSIS takes /D= only unquoted.)
install() {
    run_setup "$installer" "$@"
}
# run_setup INSTALLER CODE WHAT [SWITCH...]: the same with that installer.
run_setup() {
    local setup=$1 code=$2 what=$3
    shift 3
    (cd "$(dirname "$setup")" && expect "$code" "$what" cmd /c "$(basename "$setup") /S $*")
}
snapshot() {
    prefix_state
}
# unchanged_files WHAT FILES: the prefix's files are in that state (while
# Wine runs a program).
unchanged_files() {
    local now
    now=$(prefix_files)
    [ "$now" = "$2" ] || fail "$1:"$'\n'"$(diff <(echo "$2") <(echo "$now") | head -40)"
}
# The program installed there, with its shortcut and entry (of VERSION, or
# of the version given).
installed() {
    local what=$1 folder=$2 registry=$3 menu=$4 version=${5:-$version} dir
    dir=$(local_path "$folder")
    cmp -s "$dir/kor-review.exe" "$(dirname "$installer")/kor-review.exe" \
        || fail "$what: $folder\\kor-review.exe is not the program built"
    [ -f "$dir/uninstall.exe" ] || fail "$what: no $folder\\uninstall.exe"
    [ -f "$(local_path "$menu")/KOR Review.lnk" ] || fail "$what: no shortcut in $menu"
    local values
    values=$("$WINE" reg query "$registry\\$entry" 2> /dev/null | tr -d '\r')
    for value in "DisplayName REG_SZ KOR Review" "DisplayVersion REG_SZ $version" \
                 "Publisher REG_SZ KOR Review Project" "DisplayIcon REG_SZ $folder\\kor-review.exe,0" \
                 "InstallLocation REG_SZ $folder" "EstimatedSize REG_DWORD" \
                 "UninstallString REG_SZ \"$folder\\uninstall.exe\"" \
                 "QuietUninstallString REG_SZ \"$folder\\uninstall.exe\" /S"; do
        grep -qF -- "$value" <<< "$(tr -s ' ' <<< "$values")" \
            || fail "$what: the Apps & features entry lacks: $value"$'\n'"$values"
    done
}
# Starts the installed program and waits until it shows the terms screen as
# expected, within 30 seconds.
start_program() {
    local what=$1 folder=$2 shot=$work/screen.png differing=unknown
    "$WINE" "$(local_path "$folder")/kor-review.exe" &
    program=$!
    for _ in $(seq 60); do
        sleep 0.5
        import -window root "$shot" 2> /dev/null || continue
        differing=$(compare -metric AE -fuzz 10% "$shot" "$expected" null: 2>&1 || true)
        [ "$differing" = 0 ] && return
    done
    cp "$shot" "${KOR_SHOT_DIR:-/tmp}/installed-terms-screen.png" 2> /dev/null || true
    fail "$what: the installed program's screen differs from $expected in $differing pixels"
}
stop_program() {
    "$WINE" taskkill /f /im kor-review.exe > /dev/null 2>&1 || true
    wait "$program" 2> /dev/null || true
}
# changed_screen WHAT BEFORE: waits until the screen differs from BEFORE, and
# has settled.
changed_screen() {
    for _ in $(seq 60); do
        sleep 0.5
        import -window root "$work/now.png"
        if [ "$(compare -metric AE "$work/now.png" "$2" null: 2>&1)" != 0 ]; then
            settled_screen "$work/now.png"
            return
        fi
    done
    fail "$1: nothing changed on the screen"
}
# press KEY WHAT: presses a key, which goes to the control that has the
# focus, and waits for the screen to show its effect.
press() {
    settled_screen "$work/before.png"
    xdotool key "$1"
    changed_screen "$2" "$work/before.png"
}
# no_command_processor WHAT: no command processor (or ping) runs in this
# session, as one that deletes a file after its program has ended would.
no_command_processor() {
    local process
    for process in /proc/[0-9]*; do
        tr '\0' '\n' 2> /dev/null < "$process/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
        if tr '\0' ' ' 2> /dev/null < "$process/cmdline" | grep -qiE '(^|[\\/ ])(cmd|ping)(\.exe)? '; then
            fail "$1: a command processor runs: $(tr '\0' ' ' < "$process/cmdline")"
        fi
    done
}
# version_information FILE: its version strings, one "name=value" a line,
# and its fixed file version as "fixed=a.b.c.d".
version_information() {
    /usr/bin/python3 - "$1" << 'EOF'
import sys, pefile
pe = pefile.PE(sys.argv[1])
for info in getattr(pe, "FileInfo", [[]])[0]:
    for table in getattr(info, "StringTable", []):
        for name, value in table.entries.items():
            print(f"{name.decode()}={value.decode()}")
fixed = pe.VS_FIXEDFILEINFO[0]
print("fixed=%d.%d.%d.%d" % (fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF,
                             fixed.FileVersionLS >> 16, fixed.FileVersionLS & 0xFFFF))
EOF
}

wineserver --wait
[ -z "$(find "$WINEPREFIX/drive_c" -iname '*kor*review*')" ] || fail "the prefix holds the program before the install"
clean=$(snapshot)

for kind in "${kinds[@]}"; do
    IFS='|' read -r name switches folder registry menu <<< "$kind"
    dir=$(local_path "$folder")
    # Later runs name the mode, never the folder: an upgrade finds it.
    mode=()
    [ "$switches" = /AllUsers ] && mode=(/AllUsers)

    install 0 "$name: install" "$switches"
    installed "$name: install" "$folder" "$registry" "$menu"
    wineserver --wait
    fresh=$(snapshot)

    # Upgrade: an old program file is replaced, and nothing else changes.
    cp "$WINEPREFIX/drive_c/windows/system32/notepad.exe" "$dir/kor-review.exe"
    install 0 "$name: upgrade" "${mode[@]}"
    installed "$name: upgrade" "$folder" "$registry" "$menu"
    wineserver --wait
    unchanged "$name: the upgrade left the prefix otherwise than the install did" "$fresh"

    # Repair: with the program file gone, the installer run again puts it
    # back where the program is installed, and changes nothing else.
    rm "$dir/kor-review.exe"
    install 0 "$name: repair" "${mode[@]}"
    installed "$name: repair" "$folder" "$registry" "$menu"
    wineserver --wait
    unchanged "$name: the repair left the prefix otherwise than the install did" "$fresh"

    if [ "$name" = "per user" ]; then
        # An earlier version is refused over this one (exit code 4) unless
        # /AllowDowngrade asks for it; this one then upgrades it.
        run_setup "$older" 4 "$name: downgrade"
        wineserver --wait
        unchanged "$name: the refused downgrade changed the prefix" "$fresh"
        run_setup "$older" 0 "$name: downgrade with /AllowDowngrade" /AllowDowngrade
        installed "$name: downgrade with /AllowDowngrade" "$folder" "$registry" "$menu" 0.9.0
        install 0 "$name: upgrade from 0.9.0"
        wineserver --wait
        unchanged "$name: the upgrade from 0.9.0 left the prefix otherwise than the install did" "$fresh"
    fi
    if [ "$name" = "per machine" ]; then
        # One install in a user's view: a per-user install where the program
        # is installed for all users stops, silently with exit code 5, ...
        install 5 "per user beside $name"
        wineserver --wait
        unchanged "per user beside $name: the prefix changed" "$fresh"
        # ... and from the keyboard, Yes at its question upgrades the
        # install for all users (Enter: Yes, then Next on the welcome page;
        # on the finish page Alt+R unticks "Run KOR Review", Enter: Finish).
        cp "$WINEPREFIX/drive_c/windows/system32/notepad.exe" "$dir/kor-review.exe"
        settled_screen "$work/before.png"
        (cd "$(dirname "$installer")" && "$WINE" "$(basename "$installer")") &
        setup=$!
        changed_screen "per user beside $name: the question" "$work/before.png"
        press Return "per user beside $name: Yes"
        xdotool key Return
        for _ in $(seq 60); do
            cmp -s "$dir/kor-review.exe" "$(dirname "$installer")/kor-review.exe" && break
            sleep 0.5
        done
        press alt+r "per user beside $name: Run KOR Review unticked on the finish page"
        xdotool key Return
        ended "per user beside $name, upgraded from the keyboard" $setup
        [ $status = 0 ] || fail "per user beside $name, upgraded from the keyboard: exit code $status, not 0"
        installed "per user beside $name, upgraded from the keyboard" "$folder" "$registry" "$menu"
        wineserver --wait
        unchanged "per user beside $name, upgraded from the keyboard: the prefix differs from the install's" "$fresh"
    fi

    # While the program runs, the files are checked at once, the registry
    # once it has ended.
    start_program "$name" "$folder"
    running=$(prefix_files)
    install 3 "$name: install with the program running" "${mode[@]}"
    unchanged_files "$name: the install with the program running changed the prefix" "$running"
    expect 3 "$name: uninstall with the program running" "$folder\\uninstall.exe" /S
    unchanged_files "$name: the uninstall with the program running changed the prefix" "$running"
    if [ "$name" = "per user" ]; then
        # As a user, from the keyboard: Enter on the welcome page, Esc for
        # the request to close the program, Enter to close the page that
        # says the install was aborted.
        settled_screen "$work/before.png"
        (cd "$(dirname "$installer")" && "$WINE" "$(basename "$installer")") &
        setup=$!
        changed_screen "$name: the installer's window" "$work/before.png"
        press Return "$name: Next on the welcome page"
        press Escape "$name: Cancel of the request to close the program"
        press Return "$name: Close of the aborted install"
        ended "$name: the install cancelled at the request to close the program" $setup
        [ $status = 1 ] || fail "$name: the install cancelled at the request to close the program: exit code $status, not 1"
        unchanged_files "$name: the install cancelled at the request to close the program changed the prefix" "$running"
    fi
    stop_program
    unchanged "$name: the runs refused while the program ran changed the prefix" "$fresh"

    # An uninstall and at once an install, as a deployment script may run
    # them: the install is whole, its uninstaller included.
    expect 0 "$name: uninstall before a reinstall" "$folder\\uninstall.exe" /S
    install 0 "$name: install at once after an uninstall" "$switches"
    wineserver --wait
    installed "$name: install at once after an uninstall" "$folder" "$registry" "$menu"
    unchanged "$name: the install at once after an uninstall left the prefix otherwise than the first" "$fresh"

    if [ "$name" = "per user" ]; then
        for file in "$installer" "$dir/uninstall.exe"; do
            version_information "$file" > "$work/$(basename "$file").txt"
        done
    fi

    expect 0 "$name: uninstall" "$folder\\uninstall.exe" /S
    no_command_processor "$name: uninstall"
    # When it returns, the program, its shortcut and its entry are gone.
    [ ! -e "$dir/kor-review.exe" ] || fail "$name: the uninstall returned before the program was gone"
    [ ! -e "$(local_path "$menu")/KOR Review.lnk" ] || fail "$name: the uninstall returned before the shortcut was gone"
    if "$WINE" reg query "$registry\\$entry" > /dev/null 2>&1; then
        fail "$name: the uninstall returned before the Apps & features entry was gone"
    fi
    wineserver --wait
    unchanged "$name: the uninstall left the prefix otherwise than it was" "$clean"
done

# Failures change nothing: an install folder that cannot be made (under a
# file), an uninstaller that belongs to no install.
install 2 "install into a folder that cannot be made" '/D=C:\windows\win.ini\KOR Review'
expect 2 "uninstaller of no install" "$(dirname "$installer")/uninstall.exe" /S
wineserver --wait
unchanged "a failed run changed the prefix" "$clean"

# A damaged install in a folder that the installer made: over it, a
# downgrade is refused all the same and changes nothing; a repair takes at
# most 6 s longer than an upgrade, for it waits for no ended uninstall (that
# wait would add 12 s); an upgrade that cannot write a file (a folder in the
# way of uninstall.exe.new) fails with exit code 2 and leaves the install as
# it was; and once the install folder was deleted and repaired, the
# uninstall removes every folder that the first install made.
damaged_install() {
    local folder='C:\Apps\KOR Review' dir started upgrade_ms repair_ms damaged blocked
    dir=$(local_path "$folder")
    install 0 "damaged: install" "/D=$folder"
    wineserver --wait
    fresh=$(snapshot)
    started=$(date +%s%N)
    install 0 "damaged: upgrade"
    upgrade_ms=$((($(date +%s%N) - started) / 1000000))

    rm "$dir/kor-review.exe"
    damaged=$(snapshot)
    run_setup "$older" 4 "damaged: downgrade"
    wineserver --wait
    unchanged "damaged: the refused downgrade changed the prefix" "$damaged"
    started=$(date +%s%N)
    install 0 "damaged: repair"
    repair_ms=$((($(date +%s%N) - started) / 1000000))
    echo "    damaged: upgrade $upgrade_ms ms, repair $repair_ms ms"
    [ $repair_ms -le $((upgrade_ms + 6000)) ] \
        || fail "damaged: the repair took $repair_ms ms, the upgrade $upgrade_ms ms"
    wineserver --wait
    unchanged "damaged: the repair left the prefix otherwise than the install did" "$fresh"

    mkdir "$dir/uninstall.exe.new"
    blocked=$(snapshot)
    install 2 "damaged: upgrade that cannot write uninstall.exe.new"
    wineserver --wait
    unchanged "damaged: the failed upgrade changed the prefix" "$blocked"
    rmdir "$dir/uninstall.exe.new"

    rm -r "$dir"
    install 0 "damaged: repair of the deleted folder"
    installed "damaged: repair of the deleted folder" "$folder" HKCU "$user_menu"
    expect 0 "damaged: uninstall" "$folder\\uninstall.exe" /S
    wineserver --wait
    unchanged "damaged: the uninstall after the repair left the prefix otherwise than it was" "$clean"
}
damaged_install

# The version information of each file names what it is.
setup_name=$(basename "$installer")
for row in "$setup_name|FileDescription=KOR Review Setup" "$setup_name|OriginalFilename=$setup_name" \
           "$setup_name|InternalName=$setup_name" \
           "uninstall.exe|FileDescription=KOR Review Uninstaller" "uninstall.exe|OriginalFilename=uninstall.exe" \
           "uninstall.exe|InternalName=uninstall.exe"; do
    IFS='|' read -r file line <<< "$row"
    grep -qxF "$line" "$work/$file.txt" || fail "$file: version information lacks $line"$'\n'"$(cat "$work/$file.txt")"
done
program_copyright=$(version_information "$(dirname "$installer")/kor-review.exe" | grep '^LegalCopyright=')
for file in "$setup_name" uninstall.exe; do
    for line in "ProductName=KOR Review" "CompanyName=KOR Review Project" "FileVersion=$version" \
                "ProductVersion=$version" "fixed=$version.0" "$program_copyright"; do
        grep -qxF "$line" "$work/$file.txt" || fail "$file: version information lacks $line"$'\n'"$(cat "$work/$file.txt")"
    done
done
echo "installer: ${#kinds[@]} kinds of install installed, upgraded, refused while running and removed without a trace; failures change nothing; version information of both files"
