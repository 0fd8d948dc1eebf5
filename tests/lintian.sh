#!/usr/bin/env bash
# lintian on the Debian packages in a folder: any error or warning fails.
set -euo pipefail
. "$(dirname "$0")/need-tools.sh" lintian
lintian --fail-on error,warning --display-info --pedantic "$1"/*.deb
echo "lintian: no error, no warning"
