#!/usr/bin/env bash
# Cross-builds the program for 64-bit Windows in build-windows/, against a
# static Qt that scripts/windows-qt.sh builds once; build-windows.sh TARGET...
# builds those targets (all of them when none is named).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh windows
qt=$(scripts/windows-qt.sh)
build=$PWD/build-windows
toolchain=$qt/lib/cmake/Qt6/qt.toolchain.cmake
# CMake keeps the toolchain of a build's first configure: a build made against
# another Qt is configured afresh.
if [ -f "$build/CMakeCache.txt" ] \
    && ! grep -qsF "include(\"$toolchain\")" "$build"/CMakeFiles/*/CMakeSystem.cmake; then
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
# The Windows files are signed where AUTHENTICODE_P12 names a PKCS#12 file
# and AUTHENTICODE_PASSWORD_FILE a file with its password (see
# docs/WINDOWS.md); the build keeps the files' names, never the password.
signing=()
if [ -n "${AUTHENTICODE_P12:-}" ]; then
    for file in "$AUTHENTICODE_P12" "${AUTHENTICODE_PASSWORD_FILE:?AUTHENTICODE_P12 needs AUTHENTICODE_PASSWORD_FILE}"; do
        [ -f "$file" ] || { echo "No such file: $file" >&2; exit 1; }
    done
    signing=(-DAUTHENTICODE_P12="$(realpath "$AUTHENTICODE_P12")"
             -DAUTHENTICODE_PASSWORD_FILE="$(realpath "$AUTHENTICODE_PASSWORD_FILE")")
else
    echo "AUTHENTICODE_P12 is not set: the Windows files are not signed"
    signing=(-DAUTHENTICODE_P12= -DAUTHENTICODE_PASSWORD_FILE=)
fi
signing+=(-DAUTHENTICODE_TIMESTAMP_URL="${AUTHENTICODE_TIMESTAMP_URL:-}")
# Programs that run during the build (the picture decoder) and the tests run
# under Wine, in a prefix of the build's own.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/scripts/wine-run.sh;$build/wine" \
    "${signing[@]}" > /dev/null
targets=()
[ $# -eq 0 ] || targets=(--target "$@")
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
