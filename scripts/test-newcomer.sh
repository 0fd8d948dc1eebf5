#!/usr/bin/env bash
# The README's way in, on a fresh Debian 12 as a new contributor has it: a
# root made once with mmdebstrap --variant=apt holding only git, make,
# ca-certificates and sudo, apt's sources in the classic
# /etc/apt/sources.list, no locale, and a user in group sudo. The root is
# kept in the user's cache folder, keyed by the function that makes it and
# scripts/install-deps.sh, with the packages that script installs downloaded
# but not installed.
#
# Each run, in an overlay of that root dropped at its end, the user clones
# HEAD, installs the project's packages as make run and make test do (through
# sudo, which asks no password here, as no one is there to type it), builds,
# and runs the quick tests and those that a user other than root once failed;
# then adds the qtbase source entry that make windows needs, on those classic
# sources. It needs root, for mmdebstrap and chroot.
#   scripts/test-newcomer.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-$(nproc)}
[ "$(id -u)" -eq 0 ] || {
    echo "make test-newcomer needs root: mmdebstrap makes the fresh root and chroot enters it" >&2
    exit 1
}
scripts/install-deps.sh debian13
source scripts/made-once.sh

make_root() {
    local uris archive security
    uris=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(TARGET_OF)')
    archive=$(awk '$2 == "bookworm" && $3 == "deb" { print $1; exit }' <<< "$uris")
    security=$(awk '$2 == "bookworm-security" && $3 == "deb" { print $1; exit }' <<< "$uris")
    [ -n "$archive" ] || { echo "apt here names no Debian archive for bookworm" >&2; exit 1; }
    local mirrors=("deb $archive bookworm main" "deb $archive bookworm-updates main")
    [ -z "$security" ] || mirrors+=("deb $security bookworm-security main")
    echo "Making a fresh Debian 12 root in $root (this takes minutes)" >&2
    rm -rf --one-file-system "$root.work"
    # The project's packages are downloaded into apt's cache, which stays.
    mmdebstrap --variant=apt --include=git,make,ca-certificates,sudo --skip=cleanup/apt/cache \
        --customize-hook='chroot "$1" useradd --create-home --groups sudo --shell /bin/bash newcomer' \
        --customize-hook='echo "newcomer ALL=(ALL:ALL) NOPASSWD: ALL" > "$1/etc/sudoers.d/newcomer"' \
        --customize-hook='chmod 0440 "$1/etc/sudoers.d/newcomer"' \
        --customize-hook='copy-in scripts/install-deps.sh /tmp' \
        --customize-hook='echo "APT::Get::Download-Only \"true\";" > "$1/etc/apt/apt.conf.d/90download"' \
        --customize-hook='chroot "$1" /tmp/install-deps.sh' \
        --customize-hook='rm -f "$1/etc/apt/apt.conf.d/90download" "$1/tmp/install-deps.sh"' \
        bookworm "$root.work" "${mirrors[@]}" > "$root.log" 2>&1 \
        || { tail -40 "$root.log" >&2; rm -rf --one-file-system "$root.work"; exit 1; }
    rm -rf --one-file-system "$root"
    mv "$root.work" "$root"
    rm -f "$root.log"
}
key=$({ declare -f make_root; cat scripts/install-deps.sh; } | sha256sum | cut -c1-12)
root=$cache_folder/debian12-fresh-$key
made_once "$root" make_root

# What the user does, in the root, with no locale set.
newcomer() {
    local bundle=$1 jobs=$2
    set -euo pipefail
    cd
    git clone -q "$bundle" kor-review
    cd kor-review
    [ -s /etc/apt/sources.list ] && [ -z "$(ls /etc/apt/sources.list.d)" ] \
        || { echo "FAIL: apt's sources are not the classic sources.list alone"; exit 1; }
    ! locale 2> /dev/null | grep -q UTF-8 || { echo "FAIL: a UTF-8 locale is set"; exit 1; }
    echo "== make deps, as $(id -un) in group sudo"
    make deps > deps.log 2>&1 || { cat deps.log; exit 1; }
    head -1 deps.log
    ! grep -E 'debconf: (unable to initialize|falling back to) frontend' deps.log \
        || { echo "FAIL: debconf lost its frontend on the way through sudo"; exit 1; }
    grep -q '^Installing as root, through sudo: ' deps.log \
        || { echo "FAIL: the install did not say that it runs as root"; exit 1; }
    echo "== building"
    make build JOBS="$jobs" > build.log 2>&1 || { tail -40 build.log; exit 1; }
    echo "== the quick tests, and those that once wrote into a user's home"
    ctest --test-dir build --output-on-failure --parallel "$jobs" -LE slow
    ctest --test-dir build --output-on-failure --parallel "$jobs" -R '^(touches_nothing|hostile_desktops)/'
    echo "== the qtbase source that make windows fetches, on classic sources"
    scripts/qtbase-source.sh "$(dpkg-query -W -f='${Version}' qt6-base-dev)"
    apt-get source --print-uris "qt6-base=$(dpkg-query -W -f='${Version}' qt6-base-dev)" \
        | grep -q "qt6-base_.*\.dsc" || { echo "FAIL: apt gives no qtbase source"; exit 1; }
    echo "== the newcomer's way passed"
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git bundle create -q "$work/kor-review.bundle" HEAD "$(git rev-parse --abbrev-ref HEAD)"
chmod -R a+rX "$work"
scripts/in-debian13.sh --root "$root" --bind "$work" -- \
    runuser -u newcomer -- env -u LANG HOME=/home/newcomer USER=newcomer \
    bash -c "$(declare -f newcomer); newcomer \"\$@\"" newcomer "$work/kor-review.bundle" "$jobs"
