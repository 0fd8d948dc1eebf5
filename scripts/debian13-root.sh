#!/usr/bin/env bash
# Makes, once, a Debian 13 (trixie) root with mmdebstrap from the Debian
# archive that apt uses here, and prints its folder. It holds the packages of
# scripts/debian13-packages and what scripts/install-deps.sh installs, run
# inside it. The root is kept in the user's cache folder, keyed by both
# files, so later runs reuse it and a changed list makes a new one.
# scripts/in-debian13.sh runs a command inside it.
set -euo pipefail
cd "$(dirname "$0")/.."

list=scripts/debian13-packages
suite=trixie
source scripts/made-once.sh
key=$(cat "$list" scripts/install-deps.sh | sha256sum | cut -c1-12)
root=$cache_folder/debian13-$key

# The archive's address as apt's own sources here give it (deb822 files and
# one-line lists): that of the host's release, and its security archive.
sources() {
    local files=(/etc/apt/sources.list.d/*.sources)
    [ ! -e "${files[0]}" ] || awk '
        function flush(i) {
            if (types ~ / deb /) for (i = 1; i <= n; i++) print uris, suites[i]
            types = uris = ""; n = 0
        }
        FNR == 1 || /^[[:space:]]*$/ { flush() }
        $1 == "Types:" { $1 = ""; types = $0 " " }
        $1 == "URIs:" { uris = $2 }
        $1 == "Suites:" { n = 0; for (i = 2; i <= NF; i++) suites[++n] = $i }
        END { flush() }' "${files[@]}"
    { cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2> /dev/null || true; } \
        | awk '$1 == "deb" && $2 !~ /^\[/ { print $2, $3 }'
}

# Makes the root in a folder beside it, then puts it in its place.
make_root() {
    local host archive security mirrors packages
    scripts/install-deps.sh debian13 >&2
    host=$(. /etc/os-release && echo "$VERSION_CODENAME")
    archive=$(sources | awk -v s="$host" '$2 == s { print $1; exit }')
    security=$(sources | awk -v s="$host-security" '$2 == s { print $1; exit }')
    [ -n "$archive" ] || { echo "apt here names no Debian archive for $host" >&2; exit 1; }
    mirrors=("deb $archive $suite main" "deb $archive $suite-updates main")
    [ -z "$security" ] || mirrors+=("deb $security $suite-security main")

    packages=$(grep -v '^#' "$list" | xargs | tr ' ' ',')
    echo "Making a Debian 13 root in $root (this takes minutes)" >&2
    rm -rf --one-file-system "$root.work"
    # No recommends, no manual pages or documentation: the root only builds and
    # runs. The project's install script then installs the build and test
    # dependencies, as it does on any machine.
    mmdebstrap --variant=apt --include="$packages" \
        --aptopt='APT::Install-Recommends "false"' \
        --dpkgopt='path-exclude=/usr/share/man/*' --dpkgopt='path-exclude=/usr/share/info/*' \
        --dpkgopt='path-exclude=/usr/share/doc/*' --dpkgopt='path-include=/usr/share/doc/*/copyright' \
        --customize-hook='copy-in scripts/install-deps.sh /tmp' \
        --customize-hook='chroot "$1" /tmp/install-deps.sh' \
        --customize-hook='rm -f "$1/tmp/install-deps.sh"' \
        "$suite" "$root.work" "${mirrors[@]}" > "$root.log" 2>&1 \
        || { tail -40 "$root.log" >&2; rm -rf --one-file-system "$root.work"; exit 1; }
    rm -rf --one-file-system "$root"
    mv "$root.work" "$root"
    rm -f "$root.log"
}

made_once "$root" make_root
echo "$root"
