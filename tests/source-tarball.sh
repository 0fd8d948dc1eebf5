#!/usr/bin/env bash
# The source tarball as a distribution takes it: made twice from HEAD, it
# has the same bytes; of a release, it is the tarball of the release's tag
# while HEAD has moved on; unpacked where git is absent (no .git folder, no git
# on PATH), it configures, builds and passes its own tests, those that need
# git skipping.
#
# It holds every file of HEAD, so the unpacked tarball differs from the
# checkout only where git is read: there, without git, the quick suites run,
# and the checks that read git or the commit's time (the formatting, the
# packages, this one); the checks of the real program read neither and are
# not run a second time.
#   tests/source-tarball.sh SOURCE_DIR
set -euo pipefail
source=$1
. "$(dirname "$0")/need-tools.sh" git xz
top=$(git -c safe.directory="$source" -C "$source" rev-parse --show-toplevel 2> /dev/null || true)
if [ "$top" != "$(realpath "$source")" ]; then
    echo "SKIPPED: $source is no git checkout (an unpacked tarball, say), of which git archive makes one"
    exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/kor-review-tarball.XXXXXX")
trap 'rm -rf "$work"' EXIT

tarball=$("$source/scripts/source-tarball.sh" "$work/first" HEAD)
again=$("$source/scripts/source-tarball.sh" "$work/second" HEAD)
cmp "$tarball" "$again" || { echo "FAIL: two tarballs of HEAD differ"; exit 1; }
diff <(git -c safe.directory="$source" -C "$source" ls-tree -r --name-only HEAD) \
    <(tar -t -J -f "$tarball" | sed -n 's|^[^/]*/\(.*[^/]\)$|\1|p' | LC_ALL=C sort) \
    || { echo "FAIL: the tarball does not hold the files of HEAD, as above"; exit 1; }

# A throwaway clone with this script, its HEAD tagged as the release and a
# commit made after it.
clone=$work/clone
git clone --quiet "$source" "$clone"
cp "$source/scripts/source-tarball.sh" "$clone/scripts/"
version=$(sed -n 's/^project(kor-review VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
identity=(-c user.name=Releaser -c user.email=releaser@example.invalid)
git -C "$clone" "${identity[@]}" tag -a -f -m "Release $version" "v$version"
git -C "$clone" "${identity[@]}" commit --quiet --allow-empty -m "After the release"
released=$("$clone/scripts/source-tarball.sh" "$work/released" 2> "$work/released.log")
tagged=$("$clone/scripts/source-tarball.sh" "$work/tagged" "v$version")
cmp "$released" "$tagged" \
    || { echo "FAIL: the tarball of release $version is not that of v$version: $(cat "$work/released.log")"; exit 1; }

# PATH: a folder of every program on it but git.
mkdir "$work/bin"
IFS=: read -ra path_dirs <<< "$PATH"
for dir in "${path_dirs[@]}"; do
    for program in "$dir"/*; do
        name=$(basename "$program")
        case $name in git | git-*) continue ;; esac
        [ -x "$program" ] && [ ! -e "$work/bin/$name" ] && ln -s "$program" "$work/bin/$name"
    done
done
export PATH=$work/bin
if command -v git > /dev/null; then
    echo "FAIL: git is still on PATH"
    exit 1
fi

tar -x -J -f "$tarball" -C "$work"
unpacked=$(basename "$tarball" .tar.xz)
cd "$work/$unpacked"
log=$work/log
step() {
    echo "$*"
    "$@" > "$log" 2>&1 || { cat "$log"; echo "FAIL: $* (from the tarball, without git)"; exit 1; }
}
step cmake -B b
step cmake --build b --parallel "$(nproc)"
ctest --test-dir b --output-on-failure --parallel "$(nproc)" -LE slow
ctest --test-dir b --output-on-failure --parallel "$(nproc)" \
    -R '^(formatting|debian_packages|lintian|package_files|reproducible_packages|source_tarball)$'
