#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need,
# when any of them is missing; with the argument bench, also those of the
# benchmarks; with windows, also those of the Windows build and its tests;
# with debian13, also what makes the Debian 13 root.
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
)
# The Wayland sessions' check nests the compositors of Debian 12 (weston 10,
# mutter 43, KWin 5) and skips other versions.
if grep -qx 'VERSION_ID="12"' /etc/os-release 2>/dev/null; then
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

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
