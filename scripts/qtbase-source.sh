#!/usr/bin/env bash
# Makes apt able to fetch the source of qtbase VERSION (the host's, which
# scripts/windows-qt.sh builds for Windows): apt-get source needs a deb-src
# entry for the release it came from, which this adds for bookworm when
# there is none.
#   scripts/qtbase-source.sh VERSION
set -euo pipefail
version=$1

apt-get source --print-uris "qt6-base=$version" > /dev/null 2>&1 && exit 0
# apt names its archives whatever form its sources take (one-line lists or
# deb822 files).
uri=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(TARGET_OF)' \
    | awk '$2 == "bookworm" && $3 == "deb" { print $1; exit }')
[ -n "$uri" ] || { echo "No Debian mirror configured for bookworm" >&2; exit 1; }
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Adding the qtbase source archive to apt's sources${sudo:+ as root, through sudo}" >&2
printf 'Types: deb-src\nURIs: %s\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$uri" | "${sudo[@]}" tee /etc/apt/sources.list.d/kor-review-source.sources > /dev/null
"${sudo[@]}" apt-get update -qq
