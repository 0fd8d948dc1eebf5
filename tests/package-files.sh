#!/usr/bin/env bash
# The files of the Debian package in a folder, unpacked, as a desktop and a
# distribution read them: the program's hardening, the AppStream metainfo
# with the desktop entry it launches, and the icon and the desktop entry
# that these name, installed.
#   tests/package-files.sh PACKAGES_DIR
set -euo pipefail
. "$(dirname "$0")/need-tools.sh" hardening-check appstreamcli
tree=$(mktemp -d "${TMPDIR:-/tmp}/kor-review-package.XXXXXX")
trap 'rm -rf "$tree"' EXIT
package=$(ls "$1"/*.deb | grep -v -- -dbgsym_)
dpkg-deb --extract "$package" "$tree"

status=0
fail() {
    echo "FAIL: $*"
    status=1
}

# Debian 12's C library start files carry no control-flow (CET) marking, so
# the linker marks no program linked there, though the program's own code is
# built with -fcf-protection; that one check is left out.
hardening-check --nocfprotection "$tree/usr/bin/kor-review" || fail "hardening-check"
appstreamcli validate-tree --no-net --pedantic "$tree" || fail "appstreamcli validate-tree"

apps=$tree/usr/share/applications
for entry in "$apps"/*.desktop; do
    icon=$(sed -n 's/^Icon=//p' "$entry")
    icons=$(find "$tree/usr/share/icons/hicolor" -path "*/apps/$icon.*" \( -name '*.png' -o -name '*.svg' \))
    [ -n "$icons" ] || fail "$(basename "$entry"): Icon=$icon names no installed icon"
done
for metainfo in "$tree"/usr/share/metainfo/*.xml; do
    launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
    [ -n "$launchable" ] || fail "$(basename "$metainfo"): no launchable desktop entry"
    [ -f "$apps/$launchable" ] || fail "$(basename "$metainfo"): <launchable> $launchable is not installed"
done
exit $status
