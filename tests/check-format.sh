#!/usr/bin/env bash
# Fails when a C++ file of the project differs from what clang-format makes
# of it under the project's .clang-format.
#
# usage: check-format.sh SOURCE_DIR
set -euo pipefail
. "$(dirname "$0")/need-tools.sh" clang-format
cd "$1"

mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null \
    || find app quiz screens tests bench tools -name '*.cpp' -o -name '*.h')
if ! clang-format --dry-run --Werror "${files[@]}"; then
    echo "FAIL: these files are not formatted; run: make format" >&2
    exit 1
fi
