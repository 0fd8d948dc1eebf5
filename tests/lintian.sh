#!/usr/bin/env bash
# lintian on the Debian packages in a folder: any error or warning fails.
set -euo pipefail
lintian --fail-on error,warning --display-info --pedantic "$1"/*.deb "$1"/*.ddeb
echo "lintian: no error, no warning"
