#!/usr/bin/env bash
# Signs a Windows program or package in place with Authenticode, SHA-256,
# with the certificate and key of a PKCS#12 file whose password a file holds
# (osslsigncode reads it there: it is on no command line and in no log), and
# a time stamp from an RFC 3161 server where one is named.
# usage: authenticode-sign.sh P12 PASSWORD_FILE FILE [TIMESTAMP_URL]
set -euo pipefail
p12=$1 password_file=$2 file=$3 url=${4:-}
timestamp=()
[ -z "$url" ] || timestamp=(-ts "$url")
rm -f "$file.signed"
osslsigncode sign -pkcs12 "$p12" -readpass "$password_file" -h sha256 -n "KOR Review" \
    "${timestamp[@]}" -in "$file" -out "$file.signed" > /dev/null
mv "$file.signed" "$file"
