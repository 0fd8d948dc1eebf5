#!/usr/bin/env bash
# Puts into a folder, emptied first, everything a release hands out: the
# Debian package and its debug-symbols package made from a built folder, the
# Windows installer where the Windows build has made one, and SHA256SUMS.
#   scripts/release.sh BUILD_DIR DIST_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1 dist=$2

if [ -n "$(git -c safe.directory="$PWD" status --porcelain --untracked-files=no)" ]; then
    echo "warning: uncommitted changes; this release is of no commit" >&2
fi
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

rm -rf "$dist"
scripts/make-packages.sh "$build" "$dist" > /dev/null

installers=()
for installer in build-windows/kor-review-"$version"-setup.exe build-windows/kor-review-"$version".msi; do
    [ -f "$installer" ] && installers+=("$installer")
done
if [ ${#installers[@]} -eq 0 ]; then
    echo "No Windows installer in build-windows/: skipped"
else
    cp "${installers[@]}" "$dist"/
fi

(cd "$dist" && sha256sum -- * > SHA256SUMS)
echo "KOR Review $version, in $dist/:"
(cd "$dist" && ls -l -- * | awk '{ printf "  %-44s %10d bytes\n", $NF, $5 }')
echo "SHA256SUMS:"
sed 's/^/  /' "$dist/SHA256SUMS"
