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
# Programs that run during the build (the picture decoder) and the tests run
# under Wine, in a prefix of the build's own.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/scripts/wine-run.sh;$build/wine" > /dev/null
targets=()
[ $# -eq 0 ] || targets=(--target "$@")
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
