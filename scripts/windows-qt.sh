#!/usr/bin/env bash
# Builds, once, a static Qt for 64-bit Windows from Debian's own qtbase source,
# with Debian's mingw-w64 and the host's Qt as host tools, and prints the
# folder it is installed in. The build is kept in the user's cache folder,
# keyed by the Qt version, the configure options and the carried patches'
# changes, so later runs reuse it and a changed option or patch builds a new
# one.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/made-once.sh

version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
upstream=${version%%+*}
toolchain=$PWD/cmake/mingw-w64.cmake
# The patches carried to qtbase, each with a header saying why.
patches=("$PWD"/patches/qtbase/*.patch)

options=(
    -release -static -static-runtime
    -platform linux-g++ -xplatform win32-g++ -qt-host-path /usr
    -nomake examples -nomake tests
    -no-pkg-config -no-icu -no-glib -no-zstd -no-dbus -no-opengl
    -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-doubleconversion
    -qt-harfbuzz -qt-freetype
    -no-feature-sql -no-feature-network -no-feature-printsupport
    -no-feature-concurrent -no-feature-xml -no-feature-vulkan
    # Debian's source leaves out the tablet (wintab) headers.
    -no-feature-tabletevent
    # Only what the program and its tests use, and what the Windows Vista
    # style (which draws the program's windows) needs, is built: the cuts
    # below leave labels, push buttons, line edits with their menu, tooltips,
    # the message box, and the Windows, Windows Vista and Fusion styles. The
    # host's moc, rcc and uic serve: no tool is built for Windows. Direct2D
    # stays for the DirectWrite font engine; only its platform plugin goes.
    -no-feature-direct2d1_1
    -no-feature-graphicsview -no-feature-graphicseffect -no-feature-dockwidget
    -no-feature-statusbar -no-feature-mdiarea -no-feature-toolbox -no-feature-splitter
    -no-feature-formlayout -no-feature-sizegrip -no-feature-rubberband -no-feature-scroller
    -no-feature-datetimeedit -no-feature-calendarwidget -no-feature-fontcombobox
    -no-feature-commandlinkbutton -no-feature-lcdnumber -no-feature-dial
    -no-feature-progressbar -no-feature-keysequenceedit -no-feature-textbrowser
    -no-feature-syntaxhighlighter -no-feature-splashscreen -no-feature-filedialog
    -no-feature-fontdialog -no-feature-colordialog -no-feature-progressdialog
    -no-feature-errormessage -no-feature-wizard -no-feature-undoview
    -no-feature-style-stylesheet -no-feature-treewidget -no-feature-listwidget
    -no-feature-tablewidget -no-feature-columnview -no-feature-datawidgetmapper
    -no-feature-completer -no-feature-fscompleter
    -no-feature-textmarkdownreader -no-feature-textmarkdownwriter -no-feature-textodfwriter
    -no-feature-pdf -no-feature-movie -no-feature-filesystemmodel -no-feature-systemtrayicon
    -no-feature-undostack -no-feature-undogroup -no-feature-undocommand
    -no-feature-mimetype -no-feature-process -no-feature-sharedmemory
    -no-feature-systemsemaphore -no-feature-filesystemwatcher -no-feature-proxymodel
    -no-feature-xmlstream -no-feature-timezone -no-feature-commandlineparser
    -no-feature-jalalicalendar -no-feature-hijricalendar -no-feature-islamiccivilcalendar
)
# Where the sources were built and where Qt is kept stay out of the programs
# built with it: Qt is configured for a fixed prefix and installed into the
# cache, and its source paths are mapped to that prefix.
nominal=/opt/kor-review-qt
# Of a patch, what it changes (from its first file's "--- a/" line on) is
# part of the key, its header is not: a better word there builds no Qt.
changes() {
    local patch
    for patch in "${patches[@]}"; do sed -n '/^--- a\//,$p' "$patch"; done
}
key=$(printf '%s\n' "$version" "${options[@]}" "$nominal" file-prefix-map \
    | cat - "$toolchain" <(changes) | sha256sum | cut -c1-12)
prefix=$cache_folder/qt-$upstream-win64-$key

# Fetches, patches, builds and installs Qt into the prefix.
build_qt() {
    scripts/qtbase-source.sh "$version"

    local work=$cache_folder/qt-$upstream-work-$key
    rm -rf "$work" "$prefix"
    mkdir -p "$work"
    (
        cd "$work"
        echo "Fetching the qtbase $version source" >&2
        apt-get source -qq "qt6-base=$version" > source.log 2>&1 || { cat source.log >&2; exit 1; }
        for patch in "${patches[@]}"; do patch -d qt6-base-*/ -p1 --quiet < "$patch"; done
        mkdir build
        cd build
        echo "Building Qt $upstream for Windows in $work (this takes minutes)" >&2
        ../qt6-base-*/configure "${options[@]}" -prefix "$nominal" -- -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
            -DCMAKE_C_FLAGS="-ffile-prefix-map=$work=$nominal" \
            -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$work=$nominal" \
            -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake > configure.log 2>&1 \
            || { tail -40 configure.log >&2; exit 1; }
        cmake --build . --parallel "$(nproc)" > build.log 2>&1 || { tail -40 build.log >&2; exit 1; }
        cmake --install . --prefix "$prefix" > install.log 2>&1
    )
    rm -rf "$work"
}

made_once "$prefix" build_qt
echo "$prefix"
