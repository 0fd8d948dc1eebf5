#!/usr/bin/env bash
# Writes the source tarball kor-review-VERSION.tar.xz into a folder and
# prints its path: git archive of the release tag vVERSION, or of HEAD, with
# a warning, while that tag does not exist; or of the revision given. One
# commit gives the same bytes every time: git archive takes every time from
# the commit and every mode from git, and xz runs on one thread.
#   scripts/source-tarball.sh OUT_DIR [REVISION]
set -euo pipefail
out=$(realpath -m "$1")
cd "$(dirname "$0")/.."
# The checkout may belong to another user than the one who releases (root).
git=(git -c safe.directory="$PWD" -c tar.umask=0022)

project_version() {
    "${git[@]}" show "$1:CMakeLists.txt" | sed -n 's/^project(kor-review VERSION \([0-9.]*\).*/\1/p'
}

if [ $# -ge 2 ]; then
    revision=$2
else
    revision=v$(project_version HEAD)
    if ! "${git[@]}" rev-parse --quiet --verify "$revision^{commit}" > /dev/null; then
        echo "warning: no tag $revision; the source tarball is of HEAD" >&2
        revision=HEAD
    fi
fi
version=$(project_version "$revision")
[ -n "$version" ] || { echo "source-tarball: no version in $revision:CMakeLists.txt" >&2; exit 1; }

mkdir -p "$out"
tarball=$out/kor-review-$version.tar.xz
"${git[@]}" archive --format=tar --prefix="kor-review-$version/" "$revision" \
    | xz --threads=1 -6 > "$tarball.part"
mv "$tarball.part" "$tarball"
chmod 0644 "$tarball"
echo "$tarball"
