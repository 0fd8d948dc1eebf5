#!/usr/bin/env bash
# What scripts/install-deps.sh installs on a machine with nothing installed,
# as the os-release files of Debian 12, 13 and 14 describe them: the Wayland
# compositors and Qt's Wayland platform on Debian 12 and 13, where the Wayland
# sessions' check nests them, and not on a later release. dpkg-query, apt-get,
# fc-cache and sudo are stand-ins.
#   tests/install-deps.sh SOURCE_DIR
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
printf '#!/bin/sh\nexit 1\n' > "$work/bin/dpkg-query"
printf '#!/bin/sh\necho "$*" >> "%s/apt-get.log"\n' "$work" > "$work/bin/apt-get"
printf '#!/bin/sh\nexec "$@"\n' > "$work/bin/sudo"
printf '#!/bin/sh\nexit 0\n' > "$work/bin/fc-cache"
chmod +x "$work/bin"/*

wayland=(weston mutter kwin-wayland kwin-style-breeze xwayland qt6-wayland)
status=0
for release in 12:bookworm 13:trixie 14:forky; do
    number=${release%:*}
    # As Debian writes the file: the values quoted.
    printf '%s\n' "PRETTY_NAME=\"Debian GNU/Linux $number (${release#*:})\"" "NAME=\"Debian GNU/Linux\"" \
        "VERSION_ID=\"$number\"" "VERSION=\"$number (${release#*:})\"" "VERSION_CODENAME=${release#*:}" \
        "ID=debian" > "$work/os-release"
    rm -f "$work/apt-get.log"
    PATH=$work/bin:$PATH KOR_OS_RELEASE=$work/os-release "$1/scripts/install-deps.sh" > /dev/null
    # The packages that apt-get is asked to install: the words of its install
    # line that are no option.
    installed=" $(awk '$1 == "install" { for (i = 2; i <= NF; i++) if ($i !~ /^-/) printf "%s ", $i }' \
        "$work/apt-get.log") "
    wrong=()
    for package in "${wayland[@]}"; do
        if [ "$number" != 14 ] && [[ $installed != *" $package "* ]]; then wrong+=("$package missing"); fi
        if [ "$number" = 14 ] && [[ $installed == *" $package "* ]]; then wrong+=("$package installed"); fi
    done
    if [ ${#wrong[@]} -gt 0 ]; then
        echo "FAIL: Debian $number: ${wrong[*]}; apt-get installs:$installed"
        status=1
    fi
done
exit $status
