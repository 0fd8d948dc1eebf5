#!/usr/bin/env bash
# The source tarball as a distribution takes it: made twice from HEAD, it
# has the same bytes; unpacked where git is absent (no .git folder, no git
# on PATH), it configures, builds and passes its own tests, those that need
# git skipping.
#   tests/source-tarball.sh SOURCE_DIR
set -euo pipefail
source=$1
. "$(dirname "$0")/need-tools.sh" git xz
work=$(mktemp -d "${TMPDIR:-/tmp}/kor-review-tarball.XXXXXX")
trap 'rm -rf "$work"' EXIT

tarball=$("$source/scripts/source-tarball.sh" "$work/first" HEAD)
again=$("$source/scripts/source-tarball.sh" "$work/second" HEAD)
cmp "$tarball" "$again" || { echo "FAIL: two tarballs of HEAD differ"; exit 1; }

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
ctest --test-dir b --output-on-failure --parallel "$(nproc)"
