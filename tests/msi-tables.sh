#!/usr/bin/env bash
# What of the Windows Installer package Wine's msiexec cannot show, read
# from its tables: Wine 8 installs every package per machine (see tests/system/test_msi.py),
# so the per-user parts are checked here. Its registry value is written to
# HKMU (root -1: HKLM per machine, HKCU per user); an upgrade looks for the
# earlier install's folder in HKLM and in HKCU, and for the setup program's
# install, beside which the package refuses to install, in HKLM and HKCU.
# And MakeMsi.cmake, run on files whose sizes add up to no whole KiB, gives
# ARPSIZE rounded up.
#
# usage: msi-tables.sh MSI SOURCE_DIR ICON
set -euo pipefail
msi=$1 source=$(realpath "$2") icon=$3
. "$(dirname "$0")/need-tools.sh" msiinfo wixl msibuild
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() {
    echo "FAIL: $*"
    status=1
}
# The rows of a table, without its two lines of column types and its name.
rows() { msiinfo export "$1" "$2" | tr -d '\r' | tail -n +4; }

roots=$(rows "$msi" Registry | cut -f2 | sort -u)
[ "$roots" = -1 ] || fail "the Registry table's roots are $(echo $roots), not only -1 (HKMU)"

# AppSearch's property with its RegLocator's root, key and name.
searches=$(join -t $'\t' -1 2 -2 1 <(rows "$msi" AppSearch | sort -t $'\t' -k 2) \
    <(rows "$msi" RegLocator | sort) | cut -f2-5 | sort)
expected=$(printf 'INSTALLDIR\t%s\tSoftware\\KOR Review\tInstallLocation\n' 1 2
    printf 'SETUPFOLDER%s\t%s\tSoftware\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\KOR Review\tInstallLocation\n' \
        PERMACHINE 2 PERUSER 1)
[ "$searches" = "$expected" ] \
    || fail "the searches for the install's folder are:"$'\n'"$searches"$'\n'"instead of:"$'\n'"$expected"

# Two files of 1025 bytes and 1 byte: 1026 bytes, 2 KiB.
mkdir "$work/include"
head -c 1025 /dev/zero > "$work/one.bin"
head -c 1 /dev/zero > "$work/two.bin"
cat > "$work/include/installed-files.wxi" << 'WXI'
<?xml version="1.0" encoding="utf-8"?>
<Include>
  <Component Id="one" Guid="*" Win64="yes"><File Id="one" Name="one.bin" KeyPath="yes" Source="one.bin"/></Component>
  <Component Id="two" Guid="*" Win64="yes"><File Id="two" Name="two.bin" KeyPath="yes" Source="two.bin"/></Component>
</Include>
WXI
cat > "$work/include/installed-file-refs.wxi" << 'WXI'
<?xml version="1.0" encoding="utf-8"?>
<Include><ComponentRef Id="one"/><ComponentRef Id="two"/></Include>
WXI
cp "$icon" "$work/icon.ico"
(cd "$work" && cmake -DWIXL="$(command -v wixl)" -DMSIBUILD="$(command -v msibuild)" -DOUTPUT=sized.msi \
    -DSOURCE="$source/packaging/kor-review.wxs" -DINCLUDE_DIR="$work/include" -DSIZED_FILES="one.bin|two.bin" \
    "-DDEFINES=Version=1.0.0|ProductCode=6D1F7E52-6A3C-4E7B-9C55-0E61A8E0D5B1|UpgradeCode=27C2468C-B9F2-47CD-9ADC-B1A96F909CDB|Product=KOR Review|Publisher=KOR Review Project|Icon=icon.ico|ProgramFileId=one" \
    -P "$source/packaging/MakeMsi.cmake") > "$work/make.log" 2>&1 || { cat "$work/make.log"; exit 1; }
size=$(rows "$work/sized.msi" Property | awk -F '\t' '$1 == "ARPSIZE" { print $2 }')
[ "$size" = 2 ] || fail "ARPSIZE $size for files of 1026 bytes, not 2 (KiB, rounded up)"
exit $status
