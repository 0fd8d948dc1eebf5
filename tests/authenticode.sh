#!/usr/bin/env bash
# A Windows build signed with a throwaway certificate, as a releaser signs
# with theirs (AUTHENTICODE_P12, AUTHENTICODE_PASSWORD_FILE): the program,
# the helper and the uninstaller packed into the setup program, the setup
# program and the MSI each carry a SHA-256 Authenticode signature that
# verifies against that certificate and no other, and an RFC 3161 time
# stamp of a stand-in server (tests/timestamp-server.py), which refuses any
# other kind of request; the password is in no file of the build folder
# (its commands included), in no output and on no command line of the
# signer's.
#
# usage: authenticode.sh SOURCE_DIR QT_TOOLCHAIN VERSION WORK_DIR
set -euo pipefail
source=$1 toolchain=$2 version=$3 work=$4
# The build runs its picture decoder under Wine as a program, not a test.
unset KOR_WINE_TEST

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# certificate NAME: a self-signed code-signing certificate and its key, in
# NAME.pem and, with the password in NAME.password, NAME.p12.
certificate() {
    openssl rand -hex 16 > "$work/$1.password"
    openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/$1.key" -out "$work/$1.pem" -days 2 \
        -subj "/CN=KOR Review $1" -addext extendedKeyUsage=codeSigning \
        -addext keyUsage=digitalSignature 2> /dev/null
    openssl pkcs12 -export -inkey "$work/$1.key" -in "$work/$1.pem" -out "$work/$1.p12" \
        -passout "file:$work/$1.password"
}

rm -rf "$work"
mkdir -p "$work"
certificate signer
certificate stranger
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/tsa.key" -out "$work/tsa.pem" -days 2 \
    -subj "/CN=KOR Review time stamps" -addext extendedKeyUsage=critical,timeStamping \
    -addext keyUsage=critical,digitalSignature 2> /dev/null
exec {tsa}< <(exec "$(dirname "$0")/timestamp-server.py" "$work/tsa.key" "$work/tsa.pem" "$work" 2> "$work/tsa.log")
tsa_pid=$!
trap 'kill $tsa_pid 2> /dev/null || true' EXIT
read -r -t 30 -u "$tsa" port || fail "the time-stamp server did not start: $(cat "$work/tsa.log")"
# The signer as the build runs it, its command lines noted.
mkdir "$work/bin"
printf '#!/bin/sh\necho "$*" >> "%s"\nexec %s "$@"\n' "$work/signer-commands.log" "$(command -v osslsigncode)" \
    > "$work/bin/osslsigncode"
chmod +x "$work/bin/osslsigncode"
build=$work/build
# The program's pictures are decoded under Wine while it builds, in a prefix
# of this build's own: the tests' prefix is copied by the sessions of the
# other tests meanwhile.
cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_CHAINLOAD_TOOLCHAIN_FILE="$source/cmake/mingw-w64.cmake" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$source/scripts/wine-run.sh;$work/wine" \
    -DAUTHENTICODE_P12="$work/signer.p12" -DAUTHENTICODE_PASSWORD_FILE="$work/signer.password" \
    -DAUTHENTICODE_TIMESTAMP_URL="http://127.0.0.1:$port/" \
    > "$work/build.log" 2>&1 || fail "configure:"$'\n'"$(tail -20 "$work/build.log")"
PATH=$work/bin:$PATH cmake --build "$build" --parallel 2 --target installer msi >> "$work/build.log" 2>&1 \
    || fail "build:"$'\n'"$(tail -20 "$work/build.log")"$'\n'"the time-stamp server:"$'\n'"$(tail -5 "$work/tsa.log")"

for file in kor-review.exe remove-when-ended.exe uninstall.exe "kor-review-$version-setup.exe" \
            "kor-review-$version.msi"; do
    osslsigncode verify -CAfile "$work/signer.pem" -TSA-CAfile "$work/tsa.pem" -in "$build/$file" \
        > "$work/verify.log" 2>&1 \
        || fail "$file does not verify against the signer's certificate:"$'\n'"$(tail -20 "$work/verify.log")"
    # osslsigncode 2.5 writes "Message digest algorithm  : SHA256", 2.9 without
    # the blanks.
    grep -qE '^\s*Message digest algorithm\s*:\s*SHA256\s*$' "$work/verify.log" \
        || fail "$file: not signed with SHA-256:"$'\n'"$(cat "$work/verify.log")"
    grep -qx 'Timestamp Server Signature verification: ok' "$work/verify.log" \
        || fail "$file: no time stamp that verifies:"$'\n'"$(cat "$work/verify.log")"
    if osslsigncode verify -CAfile "$work/stranger.pem" -in "$build/$file" > /dev/null 2>&1; then
        fail "$file verifies against a certificate that did not sign it"
    fi
done

# Every program file and DLL that the installers unpack and run or load is
# signed too: the program and uninstaller in the setup program, the helper
# in the uninstaller, NSIS's plug-ins in both, the program in the MSI.
source "$(dirname "$0")/windows-files.sh"
unpack_windows_files "$build" "$version" "$work/unpacked"
unpacked=0
while read -r file; do
    osslsigncode verify -CAfile "$work/signer.pem" -in "$file" > "$work/verify.log" 2>&1 \
        || fail "${file#"$work"/}, unpacked, does not verify against the signer's certificate:"$'\n'"$(tail -20 "$work/verify.log")"
    unpacked=$((unpacked + 1))
done < <(pe_files "$work/unpacked")
for plugin in System UserInfo nsDialogs; do
    for installer in setup uninstall; do
        [ -f "$work/unpacked/$installer/\$PLUGINSDIR/$plugin.dll" ] || fail "no $plugin.dll unpacked from the $installer program"
    done
done

password=$(cat "$work/signer.password")
[ -s "$work/signer-commands.log" ] || fail "the build did not run the signer"
if grep -rlF -- "$password" "$build" "$work/build.log" "$work/signer-commands.log"; then
    fail "the password is written in the files above"
fi
echo "authenticode: the program, its helper, the uninstaller, the setup program and the MSI signed with SHA-256, time-stamped and verified; the $unpacked program files and DLLs the installers unpack signed"
