#!/usr/bin/env bash
# The Windows program file: 64-bit, for the GUI subsystem, with an icon and
# version information among its resources, and importing only
# DLLs that Windows itself ships (those of a fresh Wine prefix, and the API
# sets api-ms-win-*, which the loader resolves), so that the one file runs on
# its own.
#
# usage: windows-program.sh PROGRAM.exe WINE_PREFIX
set -euo pipefail
program=$1 prefix=$2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
headers=$(x86_64-w64-mingw32-objdump -p "$program")
grep -q '^Magic.*(PE32+)' <<< "$headers" || fail "not a 64-bit program"
grep -q '^Subsystem.*(Windows GUI)' <<< "$headers" || fail "not a GUI-subsystem program"
resources=$(sed -n '/The .rsrc Resource Directory section/,$p' <<< "$headers" \
    | grep -E '^[0-9a-f]+   Entry: ID: ' || true)
grep -q 'ID: 0x00000e,' <<< "$resources" || fail "no icon among the resources"
grep -q 'ID: 0x000010,' <<< "$resources" || fail "no version information among the resources"
dlls=$(awk '/DLL Name:/ {print $3}' <<< "$headers")
[ -n "$dlls" ] || fail "no imported DLL found"
for dll in $dlls; do
    [[ ${dll,,} == api-ms-win-* ]] && continue
    [ -n "$(find "$prefix/drive_c/windows/system32" -maxdepth 1 -iname "$dll")" ] \
        || fail "imports $dll, which Windows does not ship"
done
echo "$(basename "$program"): 64-bit, GUI subsystem, icon and version information, $(wc -w <<< "$dlls") system DLLs imported"
