#!/usr/bin/env bash
# Builds the sources a second time in a temporary folder, under umask 077,
# and checks that the Debian packages come out byte for byte as those made
# from the build under test: neither the build folder nor the builder's umask
# may show in them. The copy holds the checkout's tracked files as they are
# now, committed or not; both builds take their times from the last commit.
#   tests/reproducible.sh SOURCE_DIR PACKAGES_DIR GENERATOR BUILD_TYPE
set -euo pipefail
source=$1 packages=$2 generator=$3 build_type=$4
. "$(dirname "$0")/need-tools.sh" git
# The checkout may belong to another user than the one who tests (root).
git=(git -c safe.directory="$source" -C "$source")
if ! "${git[@]}" rev-parse --git-dir > /dev/null 2>&1; then
    echo "SKIPPED: $source is no git checkout, whose files list the sources to copy"
    exit 77
fi
umask 077

copy=$(mktemp -d "${TMPDIR:-/tmp}/kor-review-reproduce.XXXXXX")
trap 'rm -rf "$copy"' EXIT
mkdir "$copy/src"
"${git[@]}" ls-files -z | tar -c -C "$source" --null -T - --ignore-failed-read \
    | tar -x --no-same-permissions -C "$copy/src"
SOURCE_DATE_EPOCH=$("${git[@]}" log -1 --format=%ct)
export SOURCE_DATE_EPOCH

# The install step needs only the program and its documents, not the tests.
cmake -S "$copy/src" -B "$copy/src/build" -G "$generator" -DCMAKE_BUILD_TYPE="$build_type" \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON > "$copy/configure.log"
cmake --build "$copy/src/build" --parallel "$(nproc)" --target kor-review package-docs > "$copy/build.log" \
    || { cat "$copy/build.log"; exit 1; }
"$source/scripts/make-packages.sh" "$copy/src/build" "$copy/packages" > /dev/null

# What may differ: control fields, checksums of the files, times and owners.
contents() {
    dpkg-deb --info "$1"
    dpkg-deb --ctrl-tarfile "$1" | tar -x -O ./md5sums
    dpkg-deb --fsys-tarfile "$1" | tar -t -v --full-time
}

status=0
for package in "$packages"/*.deb; do
    again=$copy/packages/$(basename "$package")
    sha256sum "$package" "$again"
    if ! cmp -s "$package" "$again"; then
        echo "differs: $(basename "$package"); its control files and files, first build < second:"
        diff <(contents "$package") <(contents "$again") || true
        status=1
    fi
done
[ "$(ls "$packages" | wc -l)" -eq "$(ls "$copy/packages" | wc -l)" ] || { echo "not the same packages"; status=1; }
exit $status
