# The state of a Wine prefix, for checks that an install or uninstall
# changed nothing else, sourced by tests/installer.sh and tests/msi.sh.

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
