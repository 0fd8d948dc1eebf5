#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need,
# when any of them is missing; with the argument bench, also those of the
# benchmarks; with windows, also those of the Windows build and its tests;
# with debian13, also what makes the Debian 13 root; with screenshots, also
# what takes the screenshots.
set -euo pipefail

packages=(
    cmake g++ make pkgconf
    qt6-base-dev qt6-qpa-plugins libgl-dev
    fonts-liberation2 fonts-dejavu-core
    xvfb xdotool strace dbus-daemon dbus-x11 libxcb1-dev
    xclip openbox x11-utils
    clang-format git
    dpkg-dev file lintian devscripts appstream xz-utils
    orca speech-dispatcher at-spi2-core
    python3-pytest
)
# The Wayland sessions' check nests the compositors of Debian 12 (weston 10,
# mutter 43, KWin 5) and Debian 13 (weston 14, mutter 48, KWin 6.3), and
# skips other versions. KOR_OS_RELEASE names another os-release file, for the
# check of what is installed where.
if grep -qxE 'VERSION_ID="(12|13)"' "${KOR_OS_RELEASE:-/etc/os-release}" 2>/dev/null; then
    packages+=(weston mutter kwin-wayland kwin-style-breeze xwayland qt6-wayland)
fi
if [ "${1:-}" = bench ]; then
    packages+=(xvfb fontconfig libxcb1-dev libxcb-damage0-dev libbenchmark-dev)
fi
if [ "${1:-}" = windows ]; then
    packages+=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix ninja-build dpkg-dev
               wine wine64 fonts-wine nsis imagemagick python3-pefile
               msitools wixl osslsigncode openssl 7zip)
fi
if [ "${1:-}" = debian13 ]; then
    packages+=(mmdebstrap)
fi
if [ "${1:-}" = screenshots ]; then
    packages+=(imagemagick)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing${sudo:+ as root, through sudo}: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
# Set past sudo, which leaves the caller's environment behind.
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
# Some fonts' install scripts (fonts-urw-base35's) write into a font folder
# after fontconfig has cached it: the system cache is then stale, and every
# program of a user other than root writes a cache of its own.
if command -v fc-cache > /dev/null; then
    "${sudo[@]}" fc-cache --system-only
fi
