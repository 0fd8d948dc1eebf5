# Writes CHANGELOG.md in the form of a Debian changelog, which is what Debian
# expects of a native package's changelog.gz: one entry per release, newest
# first, each paragraph and heading of the release a "*" item, each bullet
# under a heading a "-" item.
#
#   awk -v package=NAME -v maintainer="NAME <EMAIL>" -v out=FILE \
#       -f debian-changelog.awk CHANGELOG.md

function close_entry() {
    if (in_release)
        printf "\n -- %s  %s\n", maintainer, stamp > out
    in_release = 0
}

/^## \[[0-9.]+\] - [0-9-]+$/ {
    close_entry()
    version = $2
    gsub(/[][]/, "", version)
    command = "date -u -R -d " $4
    command | getline stamp
    close(command)
    printf "%s%s (%s) stable; urgency=medium\n\n", entries++ ? "\n" : "", package, version > out
    in_release = 1
    indent = ""
    next
}
/^## / { close_entry(); next }
!in_release { next }
/^$/ { indent = ""; next }
/^### / { printf "  * %s:\n", substr($0, 5) > out; indent = ""; next }
/^- / { printf "    - %s\n", substr($0, 3) > out; indent = "      "; next }
indent != "" { sub(/^ +/, ""); printf "%s%s\n", indent, $0 > out; next }
{ printf "  * %s\n", $0 > out; indent = "    " }
END { close_entry() }
