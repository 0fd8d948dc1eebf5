#!/usr/bin/env bash
# Puts into a folder, emptied first, everything a release hands out: the
# source tarball, the Debian package and its debug-symbols package made from
# a built folder, the Windows setup program and MSI where the Windows build
# (build-windows/, or the folder given) has made them, and SHA256SUMS, signed
# where a key is named (SIGNING_KEY, see docs/PACKAGES.md).
#   scripts/release.sh BUILD_DIR DIST_DIR [WINDOWS_BUILD_DIR]
set -euo pipefail
build=$(realpath "$1") dist=$(realpath -m "$2") windows=$(realpath -m "${3:-$(dirname "$0")/../build-windows}")
cd "$(dirname "$0")/.."

if [ -n "$(git -c safe.directory="$PWD" status --porcelain --untracked-files=no)" ]; then
    echo "warning: uncommitted changes; the packages are of no commit" >&2
fi
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

rm -rf "$dist"
scripts/make-packages.sh "$build" "$dist" > /dev/null
scripts/source-tarball.sh "$dist" > /dev/null

for installer in "$windows/kor-review-$version-setup.exe" "$windows/kor-review-$version.msi"; do
    if [ -f "$installer" ]; then
        cp "$installer" "$dist"/
        chmod 0644 "$dist/$(basename "$installer")"
    else
        echo "No $(basename "$installer") in $windows/: skipped"
    fi
done

(cd "$dist" && sha256sum -- * > SHA256SUMS && chmod 0644 SHA256SUMS)
if [ -n "${SIGNING_KEY:-}" ]; then
    gpg --batch --yes --local-user "$SIGNING_KEY" --armor --detach-sign \
        --output "$dist/SHA256SUMS.asc" "$dist/SHA256SUMS"
    chmod 0644 "$dist/SHA256SUMS.asc"
fi
echo "KOR Review $version, in $dist/:"
(cd "$dist" && ls -l -- * | awk '{ printf "  %-44s %10d bytes\n", $NF, $5 }')
echo "SHA256SUMS:"
sed 's/^/  /' "$dist/SHA256SUMS"
