#!/usr/bin/env bash
# Every program file and DLL that the build ships or that an installer
# unpacks carries the version information of this version, naming itself
# (the setup program, the program, the uninstaller, its helper, NSIS's
# plug-ins), as Explorer, inventories and DLL rules read it.
#
# usage: version-information.sh BUILD_DIR VERSION WORK_DIR
set -euo pipefail
build=$1 version=$2 work=$3
source "$(dirname "$0")/windows-files.sh"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# version_information FILE: its version strings, one "name=value" a line,
# and its fixed file version as "fixed=a.b.c.d".
version_information() {
    /usr/bin/python3 - "$1" << 'PYTHON'
import sys, pefile
pe = pefile.PE(sys.argv[1])
for info in getattr(pe, "FileInfo", [[]])[0]:
    for table in getattr(info, "StringTable", []):
        for name, value in table.entries.items():
            print(f"{name.decode()}={value.decode()}")
for fixed in getattr(pe, "VS_FIXEDFILEINFO", [])[:1]:
    print("fixed=%d.%d.%d.%d" % (fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF,
                                 fixed.FileVersionLS >> 16, fixed.FileVersionLS & 0xFFFF))
PYTHON
}

unpack_windows_files "$build" "$version" "$work"
checked=
while read -r file; do
    name=$(basename "$file" .new)
    information=$(version_information "$file")
    for line in "ProductName=KOR Review" "CompanyName=KOR Review Project" "FileVersion=$version" \
                "ProductVersion=$version" "fixed=$version.0" "OriginalFilename=$name"; do
        grep -qxF "$line" <<< "$information" \
            || fail "${file#"$work"/}: the version information lacks $line"$'\n'"$information"
    done
    grep -q '^FileDescription=KOR Review' <<< "$information" \
        || fail "${file#"$work"/}: the version information names no description"$'\n'"$information"
    checked+="${file#"$work"/}"$'\n'
done < <(pe_files "$work")
for file in "shipped/kor-review-$version-setup.exe" setup/kor-review.exe.new setup/uninstall.exe.new \
            'uninstall/$PLUGINSDIR/remove-when-ended.exe' 'msi/KOR Review/kor-review.exe' \
            'setup/$PLUGINSDIR/System.dll' 'setup/$PLUGINSDIR/UserInfo.dll' 'setup/$PLUGINSDIR/nsDialogs.dll' \
            'uninstall/$PLUGINSDIR/System.dll' 'uninstall/$PLUGINSDIR/UserInfo.dll' \
            'uninstall/$PLUGINSDIR/nsDialogs.dll'; do
    grep -qxF "$file" <<< "$checked" || fail "$file: not found among the files checked:"$'\n'"$checked"
done
echo "version information: every program file and DLL of the installers names itself and this version"
