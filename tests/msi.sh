#!/usr/bin/env bash
# The Windows Installer package under Wine's msiexec, in a session of its own
# (see scripts/wine-run.sh), for each kind of install in the table below:
# installed with /qn, it puts down the program, its shortcut and its Apps &
# features entry, and the program shows the terms screen; an earlier version
# is refused (1603) and changes nothing; a repair (REINSTALL=ALL) puts back a deleted
# program file and changes nothing else; /x /qn leaves the prefix as it was;
# an install of the earlier version, then of this one, is a major upgrade
# into the same folder that leaves the prefix as a first install did. Each
# msiexec's exit code is the one its row names.
#
# usage: msi.sh MSI VERSION EXPECTED_SCREEN.png OLDER_MSI
# (inside a session: WINEPREFIX, DISPLAY and WINE set)
set -euo pipefail
msi=$1 version=$2 expected=$3 older=$4
program=$(dirname "$msi")/kor-review.exe
user=$(id -un)
user_menu="C:\\users\\$user\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Per user (MSIINSTALLPERUSER=1 ALLUSERS=2) is no row: Wine 8's msiexec
# resets ALLUSERS=2 to 1 and knows no MSIINSTALLPERUSER, so it installs per
# machine. It also puts a per-machine package's shortcuts into the user's
# Start menu (its ProgramMenuFolder is always the user's), and keeps every
# entry under HKLM, where Windows has those of all users.
# kind of install | msiexec properties (separated by ;) | install folder
kinds=(
    "per machine||C:\\Program Files\\KOR Review"
    "custom folder|INSTALLDIR=C:\\Apps\\KOR Review|C:\\Apps\\KOR Review"
)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
source "$(dirname "$0")/prefix-state.sh"
product_code() {
    msiinfo export "$1" Property | sed -n 's/^ProductCode\t//p' | tr -d '\r'
}
# msiexec CODE WHAT ARGUMENT...: runs msiexec with a verbose log, for at
# most 2 minutes, wanting that exit code; the log's end is shown where it is another. (This
# machine's exit status keeps the code's lowest 8 bits: 1603 is 67.)
msiexec() {
    local code=$1 what=$2 status=0
    shift 2
    timeout 120 "$WINE" msiexec "$@" /l*v "$(windows_path "$work/msiexec.log")" || status=$?
    [ $status != 124 ] || fail "$what: msiexec did not end within 2 minutes"
    if [ $status != $((code % 256)) ]; then
        tail -20 "$work/msiexec.log" >&2 || true
        fail "$what: msiexec exit code $status, not $code ($((code % 256)))"
    fi
}
snapshot() {
    msi_prefix_state
}
# The program installed in that folder, of that version, with its shortcut
# and its one Apps & features entry. (Its size, the package's ARPSIZE in
# KiB, is EstimatedSize on Windows; Wine 8 writes it as Size.)
installed() {
    local what=$1 folder=$2 version=$3 code=$4 dir values
    dir=$(local_path "$folder")
    cmp -s "$dir/kor-review.exe" "$program" || fail "$what: $folder\\kor-review.exe is not the program built"
    [ -f "$(local_path "$user_menu")/KOR Review.lnk" ] || fail "$what: no shortcut in $user_menu"
    [ "$("$WINE" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s \
        | tr -d '\r' | tr -s ' ' | grep -cxF ' DisplayName REG_SZ KOR Review')" = 1 ] \
        || fail "$what: not one Apps & features entry"
    values=$("$WINE" reg query "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$code" 2> /dev/null \
        | tr -d '\r' | tr -s ' ')
    for value in "DisplayName REG_SZ KOR Review" "DisplayVersion REG_SZ $version" \
                 "Publisher REG_SZ KOR Review Project" "InstallLocation REG_SZ $folder\\" \
                 "Size REG_SZ $((($(stat -c %s "$program") + 1023) / 1024))" \
                 "UninstallString REG_EXPAND_SZ MsiExec.exe /X$code" "NoModify REG_DWORD 0x1"; do
        grep -qF -- "$value" <<< "$values" || fail "$what: the Apps & features entry lacks: $value"$'\n'"$values"
    done
    # The entry's icon, which msiexec keeps for Apps & features.
    cmp -s "$(local_path "C:\\windows\\Installer\\$code")/icon.ico" "$(dirname "$msi")/kor-review.ico" \
        || fail "$what: msiexec keeps no icon for the entry"
}
# Starts the installed program and waits until it shows the terms screen as
# expected, within 30 seconds; then ends it.
shows_terms_screen() {
    local what=$1 shot=$work/screen.png differing=unknown running
    "$WINE" "$(local_path "$2")/kor-review.exe" &
    running=$!
    for _ in $(seq 60); do
        sleep 0.5
        import -window root "$shot" 2> /dev/null || continue
        differing=$(compare -metric AE -fuzz 10% "$shot" "$expected" null: 2>&1 || true)
        [ "$differing" = 0 ] && break
    done
    "$WINE" taskkill /f /im kor-review.exe > /dev/null 2>&1 || true
    wait "$running" 2> /dev/null || true
    [ "$differing" = 0 ] || fail "$what: the installed program's screen differs from $expected in $differing pixels"
}

# Wine's msiexec makes its own folder and keys (C:\windows\Installer, the
# Installer keys of HKLM, which Windows has from the start) for the first
# package it installs: made here with a package of nothing, before the
# prefix's state is taken.
cat > "$work/empty.wxs" << 'EOF'
<?xml version="1.0" encoding="utf-8"?>
<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">
  <Product Id="6D1F7E52-6A3C-4E7B-9C55-0E61A8E0D5B1" Name="Empty" Language="1033" Version="1.0.0"
           Manufacturer="Nobody" UpgradeCode="0B7F3C1E-2B45-4F1A-8E6D-3C2A9F1B7E40">
    <Package InstallerVersion="500" Compressed="yes" InstallScope="perMachine"/>
    <Directory Id="TARGETDIR" Name="SourceDir">
      <Component Id="Nothing" Guid="9E3B2C1D-4A5F-4B6E-8C7D-1F2E3A4B5C6D">
        <RegistryValue Root="HKLM" Key="Software\Empty" Name="Nothing" Type="string" Value="" KeyPath="yes"/>
      </Component>
    </Directory>
    <Feature Id="Nothing" Level="1"><ComponentRef Id="Nothing"/></Feature>
  </Product>
</Wix>
EOF
wixl -o "$work/empty.msi" "$work/empty.wxs" 2> /dev/null
msiexec 0 "a package of nothing" /i "$(windows_path "$work/empty.msi")" /qn
msiexec 0 "a package of nothing removed" /x "$(windows_path "$work/empty.msi")" /qn
wineserver --wait
[ -z "$(find "$WINEPREFIX/drive_c" -iname '*kor*review*')" ] || fail "the prefix holds the program before the install"
# msiexec removes the install folder, but leaves a folder above it that it
# had to make: here the custom folder's parent is there before.
mkdir "$WINEPREFIX/drive_c/Apps"
clean=$(snapshot)
code=$(product_code "$msi")
older_code=$(product_code "$older")

for kind in "${kinds[@]}"; do
    IFS='|' read -r name properties folder <<< "$kind"
    dir=$(local_path "$folder")
    package=$(windows_path "$msi")
    IFS=';' read -ra props <<< "$properties"
    set -- "${props[@]}"

    msiexec 0 "$name: install" /i "$package" /qn "$@"
    installed "$name: install" "$folder" "$version" "$code"
    shows_terms_screen "$name" "$folder"
    wineserver --wait
    fresh=$(snapshot)

    msiexec 1603 "$name: downgrade" /i "$(windows_path "$older")" /qn "$@"
    wineserver --wait
    unchanged "$name: the refused downgrade changed the prefix" "$fresh"

    # Repair: the program file deleted, then put back where it was. (Wine 8's
    # msiexec /f answers 1605 for a package, 1 for a product code; both
    # repair on Windows.)
    rm "$dir/kor-review.exe"
    msiexec 0 "$name: repair" /i "$package" REINSTALL=ALL REINSTALLMODE=omus /qn
    installed "$name: repair" "$folder" "$version" "$code"
    wineserver --wait
    unchanged "$name: the repair left the prefix otherwise than the install did" "$fresh"

    msiexec 0 "$name: uninstall" /x "$package" /qn
    wineserver --wait
    unchanged "$name: the uninstall left the prefix otherwise than it was" "$clean"

    # A major upgrade from the earlier version, which it replaces where it
    # is, named by no property.
    msiexec 0 "$name: install of the earlier version" /i "$(windows_path "$older")" /qn "$@"
    installed "$name: install of the earlier version" "$folder" 0.9.0 "$older_code"
    msiexec 0 "$name: upgrade" /i "$package" /qn
    installed "$name: upgrade" "$folder" "$version" "$code"
    wineserver --wait
    unchanged "$name: the upgrade left the prefix otherwise than the install did" "$fresh"

    msiexec 0 "$name: uninstall after the upgrade" /x "$package" /qn
    wineserver --wait
    unchanged "$name: the uninstall after the upgrade left the prefix otherwise than it was" "$clean"
done

# A dual-purpose package, as Windows Installer documents one: ALLUSERS=2
# and bit 3 of the summary's Word Count (no elevation needed). Wine 8's
# msiexec, given MSIINSTALLPERUSER=1 ALLUSERS=2, installs per machine all
# the same (its log: ALLUSERS = 1), as docs/WINDOWS.md says.
dual_purpose() {
    local words
    words=$(msiinfo suminfo "$msi" | sed -n 's/^Source: \([0-9]*\).*/\1/p')
    [ $((words & 8)) = 8 ] || fail "the package's Word Count is $words, without bit 3 (no elevation needed)"
    grep -qx $'ALLUSERS\t2' <<< "$(msiinfo export "$msi" Property | tr -d '\r')" \
        || fail "the package's ALLUSERS is not 2"
    msiexec 0 "per user" /i "$(windows_path "$msi")" /qn MSIINSTALLPERUSER=1 ALLUSERS=2
    # Its log read once Wine's processes have ended (see tests/one-install.sh).
    wineserver --wait
    grep -qx 'Property(S): ALLUSERS = 1' <<< "$(tr -d '\r' < "$work/msiexec.log")" \
        || fail "per user: Wine's msiexec no longer installs per machine; see docs/WINDOWS.md"
    installed "per user" 'C:\Program Files\KOR Review' "$version" "$code"
    msiexec 0 "per user: uninstall" /x "$(windows_path "$msi")" /qn
    wineserver --wait
    unchanged "per user: the uninstall left the prefix otherwise than it was" "$clean"
}
# The files that Windows replaces at its next start, as the registry keeps
# them (PendingFileRenameOperations).
pending_renames() {
    "$WINE" reg query 'HKLM\System\CurrentControlSet\Control\Session Manager' \
        /v PendingFileRenameOperations 2> /dev/null | tr -d '\r' || true
}
# An upgrade from the earlier version while its program runs: 3010, the file
# in use replaced at the next start of Windows (here wineboot -r), after
# which the install is this version's, and its removal leaves no trace.
upgrade_while_running() {
    local folder='C:\Program Files\KOR Review' running shot=$work/screen.png differing=unknown
    msiexec 0 "upgrade while running: the earlier version" /i "$(windows_path "$older")" /qn
    # Its program file made to differ from this version's, as an earlier
    # version's does (the two packages here hold one program file).
    printf x >> "$(local_path "$folder")/kor-review.exe"
    "$WINE" "$(local_path "$folder")/kor-review.exe" &
    running=$!
    for _ in $(seq 60); do
        sleep 0.5
        import -window root "$shot" 2> /dev/null || continue
        differing=$(compare -metric AE -fuzz 10% "$shot" "$expected" null: 2>&1 || true)
        [ "$differing" = 0 ] && break
    done
    [ "$differing" = 0 ] || fail "upgrade while running: the program shows no terms screen"
    msiexec 3010 "upgrade while running" /i "$(windows_path "$msi")" /qn
    "$WINE" taskkill /f /im kor-review.exe > /dev/null 2>&1 || true
    wait "$running" 2> /dev/null || true
    grep -qiF 'KOR Review\kor-review.exe' <<< "$(pending_renames)" \
        || fail "upgrade while running: no replacement of the program at the next start"$'\n'"$(pending_renames)"
    "$WINE" wineboot -r > /dev/null 2>&1
    wineserver --wait
    [ -z "$(pending_renames | grep -iF 'KOR Review')" ] || fail "upgrade while running: the restart replaced nothing"
    installed "upgrade while running, after the restart" "$folder" "$version" "$code"
    msiexec 0 "upgrade while running: uninstall" /x "$(windows_path "$msi")" /qn
    wineserver --wait
    unchanged "upgrade while running: the uninstall left the prefix otherwise than it was" "$clean"
}
dual_purpose
upgrade_while_running

echo "msi: ${#kinds[@]} kinds of install installed, started, refused a downgrade, repaired, upgraded and removed without a trace; a dual-purpose package; an upgrade while the program runs"
