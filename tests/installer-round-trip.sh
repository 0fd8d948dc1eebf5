#!/usr/bin/env bash
# The installer's round trip, under Wine in a session of its own (see
# scripts/wine-run.sh): a silent install for this user puts down the program,
# its Start-menu shortcut and its Apps & features entry; the installed program
# shows the terms screen as expected; a silent uninstall leaves no file and no
# registry key of ours.
#
# usage: installer-round-trip.sh INSTALLER VERSION EXPECTED_SCREEN.png
# (inside a session: WINEPREFIX, DISPLAY and WINE set)
set -euo pipefail
installer=$1 version=$2 expected=$3
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\KOR Review'
user_dir=$WINEPREFIX/drive_c/users/$(id -un)
program_dir="$user_dir/AppData/Local/Programs/KOR Review"
shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/KOR Review.lnk"
shot=$(mktemp --suffix=.png)
trap 'rm -f "$shot"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# Every file and registry entry that names the program.
traces() {
    wineserver --wait
    find "$WINEPREFIX/drive_c" -iname '*kor*review*' -o -iname 'kor-review*'
    grep -il 'kor review\|kor-review' "$WINEPREFIX"/*.reg || true
}

[ -z "$(traces)" ] || fail "the prefix holds traces of the program before the install"

"$WINE" "$installer" /S
wineserver --wait
for file in "$program_dir/kor-review.exe" "$program_dir/uninstall.exe" "$shortcut"; do
    [ -f "$file" ] || fail "the install put down no $file"
done
cmp -s "$program_dir/kor-review.exe" "$(dirname "$installer")/kor-review.exe" \
    || fail "the installed program is not the one built"
entry=$("$WINE" reg query "$key" 2> /dev/null | tr -d '\r')
for value in "DisplayName REG_SZ KOR Review" "DisplayVersion REG_SZ $version" \
             "Publisher REG_SZ KOR Review Project" "DisplayIcon REG_SZ" "EstimatedSize REG_DWORD" \
             "UninstallString REG_SZ" "QuietUninstallString REG_SZ"; do
    grep -q "^ *${value// /  *}" <<< "$entry" || fail "Apps & features entry lacks: $value"$'\n'"$entry"
done

# The installed program: the terms screen, as expected, within 30 seconds.
"$WINE" "$program_dir/kor-review.exe" &
program=$!
differing=unknown
for _ in $(seq 60); do
    sleep 0.5
    import -window root "$shot" 2> /dev/null || continue
    differing=$(compare -metric AE -fuzz 10% "$shot" "$expected" null: 2>&1 || true)
    [ "$differing" = 0 ] && break
done
kill $program 2> /dev/null || true
"$WINE" taskkill /f /im kor-review.exe > /dev/null 2>&1 || true
wineserver --wait
[ "$differing" = 0 ] || {
    cp "$shot" "${KOR_SHOT_DIR:-/tmp}/installed-terms-screen.png" 2> /dev/null || true
    fail "the installed program's screen differs from $expected in $differing pixels"
}

"$WINE" "$program_dir/uninstall.exe" /S
left=$(traces)
[ -z "$left" ] || fail "the uninstall left:"$'\n'"$left"
echo "installer round trip: installed, started, uninstalled without a trace"
