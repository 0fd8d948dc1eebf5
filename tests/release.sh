#!/usr/bin/env bash
# A release made from a build, with a Windows build's setup program and MSI
# beside it (stand-ins that bear their names): it hands out the source
# tarball, both Debian packages and both Windows files, skips none, and
# SHA256SUMS lists every file handed out with its sum. Without that folder
# named, as make release runs it, the Windows files are those of the
# checkout's build-windows/, or their absence there is said.
#   tests/release.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
. "$(dirname "$0")/need-tools.sh" git
source=$1 build=$(realpath "$2")
git -c safe.directory="$source" -C "$source" rev-parse --git-dir > /dev/null 2>&1 \
    || { echo "SKIPPED: $source is no git checkout, of which a release is made"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
architecture=$(dpkg --print-architecture)

mkdir "$work/windows"
for file in "kor-review-$version-setup.exe" "kor-review-$version.msi"; do
    echo "stand-in for $file" > "$work/windows/$file"
done
"$source/scripts/release.sh" "$build" "$work/dist" "$work/windows" > "$work/log" 2>&1 \
    || { cat "$work/log"; exit 1; }
status=0
! grep -i skipped "$work/log" || status=1

expected=$(printf '%s\n' "kor-review-$version.tar.xz" "kor-review_${version}_$architecture.deb" \
    "kor-review-dbgsym_${version}_$architecture.deb" "kor-review-$version-setup.exe" \
    "kor-review-$version.msi" | sort)
listed=$(awk '{ print $2 }' "$work/dist/SHA256SUMS" | sort)
present=$(ls "$work/dist" | grep -vx SHA256SUMS | sort)
[ "$listed" = "$expected" ] || { echo "SHA256SUMS lists:"; echo "$listed"; echo "instead of:"; echo "$expected"; status=1; }
[ "$present" = "$expected" ] || { echo "the release holds:"; echo "$present"; echo "instead of:"; echo "$expected"; status=1; }
(cd "$work/dist" && sha256sum --check --quiet SHA256SUMS) || status=1

"$source/scripts/release.sh" "$build" "$work/dist-default" > "$work/log-default" 2>&1 \
    || { cat "$work/log-default"; exit 1; }
windows=$(realpath -m "$source/build-windows")
for file in "kor-review-$version-setup.exe" "kor-review-$version.msi"; do
    if [ -f "$windows/$file" ]; then
        cmp -s "$windows/$file" "$work/dist-default/$file" || { echo "the release lacks $windows/$file"; status=1; }
    else
        grep -qxF "No $file in $windows/: skipped" "$work/log-default" \
            || { echo "no word that $file is missing from $windows/:"; cat "$work/log-default"; status=1; }
    fi
done
exit $status
