#!/usr/bin/env bash
# The files of the Debian packages in a folder, unpacked, as a desktop and a
# distribution read them: the program's mode and hardening, each package's
# Installed-Size, the AppStream metainfo with the desktop entry and command
# it names, the icon and the desktop entry that these name, installed, the
# manual page's entry for each environment variable that the program's code
# reads, qt6-wayland among what apt installs with it, and the program's
# windows tied to that entry.
#   tests/package-files.sh PACKAGES_DIR SOURCE_DIR
set -euo pipefail
. "$(dirname "$0")/need-tools.sh" hardening-check appstreamcli man col Xvfb xdotool xev xprop
source "$(dirname "$0")/../scripts/x-session.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/kor-review-package.XXXXXX")
trap 'x_stop; rm -rf "$work"' EXIT
tree=$work/program
package=$(ls "$1"/*.deb | grep -v -- -dbgsym_)
dpkg-deb --extract "$package" "$tree"

status=0
fail() {
    echo "FAIL: $*"
    status=1
}

program=$tree/usr/bin/kor-review
[ "$(stat -c %a "$program")" = 755 ] || fail "the program's mode is $(stat -c %a "$program"), not 755"
# Debian 12's C library start files carry no control-flow (CET) marking, so
# the linker marks no program linked there, though the program's own code is
# built with -fcf-protection; that one check is left out.
checks=(--nocfprotection)
# Debian 13's hardening-check also looks for AArch64's branch protection (BTI
# and PAC), which an x86-64 program cannot have; Debian 12's has no such check.
help=$(hardening-check --help 2>&1 || true)
if [ "$(dpkg-deb --field "$package" Architecture)" = amd64 ] && [[ $help == *--nobranchprotection* ]]; then
    checks+=(--nobranchprotection)
fi
hardening-check "${checks[@]}" "$program" || fail "hardening-check"
appstreamcli validate-tree --no-net --pedantic "$tree" || fail "appstreamcli validate-tree"

# Installed-Size as dpkg counts it: each file's size in KiB rounded up, 1 for
# each folder, the top one too, and each link.
for deb in "$1"/*.deb; do
    unpacked=$work/$(basename "$deb").tree
    dpkg-deb --extract "$deb" "$unpacked"
    counted=$(find "$unpacked" -mindepth 1 -printf '%y %s\n' \
        | awk '{ n += $1 == "f" ? int(($2 + 1023) / 1024) : 1 } END { print n + 1 }')
    field=$(dpkg-deb --field "$deb" Installed-Size)
    [ "$field" = "$counted" ] || fail "$(basename "$deb"): Installed-Size $field, counted $counted"
done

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
    binary=$(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "$metainfo")
    [ -x "$tree/usr/bin/$binary" ] || fail "$(basename "$metainfo"): <binary> $binary is not installed"
done

# Each variable that the program reads or sets is an entry of the manual
# page's ENVIRONMENT section as man renders it: the name alone on the tag
# line, or before the indented text where it is short.
environment=$(MANWIDTH=80 man -l "$tree/usr/share/man/man1/kor-review.1.gz" 2> "$work/man.log" | col -b \
    | sed -n '/^ENVIRONMENT$/,/^[A-Z]/p')
[ ! -s "$work/man.log" ] || fail "man: $(cat "$work/man.log")"
for variable in $(grep -rhoE '(qgetenv|qputenv|qEnvironmentVariable[A-Za-z]*)\("[A-Z_]+"' "$2"/app "$2"/screens \
    | sed 's/.*("//; s/"$//' | sort -u); do
    grep -qE "^       $variable( {2,}|\$)" <<< "$environment" \
        || fail "the manual page has no ENVIRONMENT entry $variable: $environment"
done

# Without XWayland the program needs Qt's Wayland platform: apt installs a
# Recommends by default, a Suggests not.
[[ ", $(dpkg-deb --field "$package" Recommends), " == *", qt6-wayland, "* ]] \
    || fail "Recommends: $(dpkg-deb --field "$package" Recommends), without qt6-wayland"

# X11 docks tie a window to the entry whose StartupWMClass is the window's
# WM_CLASS class.
x_fail() { fail "$@"; exit 1; }
x_start_display 1280x1024x24
(cd "$work" && exec env -i PATH=/usr/bin:/bin HOME="$work" XDG_RUNTIME_DIR="$work" DISPLAY="$x_display" \
    "$program" > "$work/program.log" 2>&1) &
x_track $!
window=$(x_wait_window 'KOR Review Program') || x_fail "no window; the program said: $(cat "$work/program.log")"
class=$(DISPLAY=$x_display xprop -id "$window" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
for entry in "$apps"/*.desktop; do
    wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
    [ "$wm_class" = "$class" ] || fail "$(basename "$entry"): StartupWMClass=$wm_class, the windows' class is $class"
done
exit $status
