# The Windows files of a build as they reach a PC, for the checks of every
# one of them (tests/version-information.sh, tests/authenticode.sh): sourced.

# unpack_windows_files BUILD VERSION FOLDER: in FOLDER, the setup program
# (shipped/), what it unpacks (setup/: the program, the uninstaller and
# NSIS's plug-ins in $PLUGINSDIR), what the uninstaller unpacks
# (uninstall/: its helper and plug-ins) and what the MSI installs (msi/).
unpack_windows_files() {
    local build=$1 version=$2 folder=$3
    rm -rf "$folder"
    mkdir -p "$folder/shipped"
    cp "$build/kor-review-$version-setup.exe" "$folder/shipped/"
    7zz x -y -o"$folder/setup" "$build/kor-review-$version-setup.exe" > /dev/null
    7zz x -y -o"$folder/uninstall" "$folder/setup/uninstall.exe.new" > /dev/null
    msiextract -C "$folder/msi" "$build/kor-review-$version.msi" > /dev/null
}
# pe_files FOLDER: its programs and DLLs, one a line.
pe_files() {
    find "$1" -type f | sort | while read -r file; do
        [ "$(head -c 2 "$file")" = MZ ] && echo "$file"
    done
    return 0
}
