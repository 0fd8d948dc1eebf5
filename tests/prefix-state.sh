# The Wine prefix of the installers' checks, sourced by tests/installer.sh,
# tests/msi.sh and tests/one-install.sh: its paths, its state (for checks
# that an install or uninstall changed nothing else) and its screen.

# Every file of the prefix's drive C:, with checksums in the install folders.
prefix_files() {
    (
        cd "$WINEPREFIX/drive_c"
        find . -printf '%y %s %p\n' | sort
        find . -path '*/KOR Review/*' -type f -exec md5sum {} + | sort -k 2
    )
}
# Those, and every registry key and value of the user's and the machine's
# software (Wine rewrites a display driver's date in HKLM\System at each
# start; nothing of the program is there), once Wine's processes have ended
# and the registry is saved: read from its files, without the times of
# change.
prefix_state() {
    wineserver --wait
    prefix_files
    sed -e '/^#time=/d' -e 's/^\(\[.*\]\) [0-9]*$/\1/' "$WINEPREFIX/user.reg"
    awk '/^\[/ { keep = index($0, "[Software\\\\") == 1 } keep' "$WINEPREFIX/system.reg" \
        | sed -e '/^#time=/d' -e 's/^\(\[.*\]\) [0-9]*$/\1/'
}
# That state less what differs between two installs of the MSI alone: the
# random name msiexec gives its copy of the package, the install's date, and
# the package's source list (where it was last installed from, which a
# repair notes).
msi_prefix_state() {
    prefix_state | sed -E 's/(Installer(\\\\|\/))[0-9a-f]+\.msi/\1kept.msi/g; s/^"InstallDate"="[0-9]+"/"InstallDate"=""/' \
        | awk '/^\[/ { skip = index($0, "\\SourceList") > 0 } !skip'
}
# unchanged WHAT STATE: the prefix, as the caller's snapshot takes it, is in
# that state, or the caller's fail tells WHAT with the difference.
unchanged() {
    local now
    now=$(snapshot)
    [ "$now" = "$2" ] || fail "$1:"$'\n'"$(diff <(echo "$2") <(echo "$now") | head -40)"
}
# The prefix's path of a Windows path on drive C:, and the Windows path (on
# drive Z:) of a path here.
local_path() {
    local path=${1#C:\\}
    echo "$WINEPREFIX/drive_c/${path//\\//}"
}
windows_path() {
    echo "Z:${1//\//\\}"
}
# The screen in FILE once it has settled: two shots half a second apart
# alike.
settled_screen() {
    local previous=$work/previous.png
    import -window root "$previous"
    for _ in $(seq 60); do
        sleep 0.5
        import -window root "$1"
        [ "$(compare -metric AE "$1" "$previous" null: 2>&1)" = 0 ] && return
        mv "$1" "$previous"
    done
    fail "the screen does not settle"
}
