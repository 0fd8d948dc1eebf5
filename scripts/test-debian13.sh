#!/usr/bin/env bash
# Builds and tests the source tarball on Debian 13: makes the tarball of HEAD
# (as make dist does, into build-debian13/), and in the Debian 13 root of
# scripts/debian13-root.sh installs what the project needs with its own
# install script, builds from the unpacked tarball and runs the whole suite,
# offscreen and on X; then again with git removed.
#   scripts/test-debian13.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-$(nproc)}
[ "$(id -u)" -eq 0 ] || {
    echo "make test-debian13 needs root: mmdebstrap makes the Debian 13 root and chroot enters it" >&2
    exit 1
}
out=$PWD/build-debian13

scripts/install-deps.sh debian13
rm -rf "$out"
mkdir -p "$out"
tarball=$(scripts/source-tarball.sh "$out" HEAD)
echo "== the Debian 13 root"
scripts/debian13-root.sh > /dev/null
echo "== root ready after $SECONDS s"

# Inside the root, in the tarball's own folder.
suite() {
    local tarball=$1 jobs=$2
    set -euo pipefail
    cd "$(dirname "$tarball")"
    tar -x -J -f "$tarball"
    cd "$(basename "$tarball" .tar.xz)"
    local started=$SECONDS
    echo "== Debian $(cat /etc/debian_version): the project's install script"
    scripts/install-deps.sh
    echo "== building"
    cmake -B b -DCMAKE_BUILD_TYPE=RelWithDebInfo > "$out/configure.log"
    cmake --build b --parallel "$jobs" > "$out/build.log" 2>&1 || { tail -40 "$out/build.log"; exit 1; }
    ! grep -i 'warning' "$out/build.log" || { echo "FAIL: the build warns"; exit 1; }
    echo "== the suite, git present (built in $((SECONDS - started)) s)"
    ctest --test-dir b --output-on-failure --parallel "$jobs"
    echo "== the suite, git absent (after $((SECONDS - started)) s)"
    dpkg --purge --force-depends git > /dev/null 2>&1
    ! command -v git > /dev/null || { echo "FAIL: git is still there"; exit 1; }
    ctest --test-dir b --output-on-failure --parallel "$jobs"
    echo "== done after $((SECONDS - started)) s"
}
scripts/in-debian13.sh --bind "$out" -- env out="$out" bash -c "$(declare -f suite); suite \"\$@\"" suite "$tarball" "$jobs"
