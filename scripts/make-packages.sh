#!/usr/bin/env bash
# Makes the Debian package and its debug-symbols package from a configured
# build folder into a folder of their own, emptied first.
#   scripts/make-packages.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$(realpath "$1")
out=$(realpath -m "$2")
rm -rf "$out"
(cd "$build" && cpack -G DEB -B "$out" > "$out.log" 2>&1) || { cat "$out.log"; exit 1; }
rm -rf "$out/_CPack_Packages" "$out.log"
# CPack names the debug-symbols package .ddeb; Debian names it -dbgsym_*.deb.
for ddeb in "$out"/*.ddeb; do
    mv "$ddeb" "${ddeb%.ddeb}.deb"
done
chmod 0644 "$out"/*.deb
ls "$out"/*.deb
