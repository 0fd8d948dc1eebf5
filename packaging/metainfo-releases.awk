# Writes the <release> elements of the AppStream metainfo from CHANGELOG.md:
# one per release, newest first, with its date, described by the paragraphs
# between its heading and its first section.
#
#   awk -f metainfo-releases.awk CHANGELOG.md

function xml(s) {
    gsub(/&/, "\\&amp;", s)
    gsub(/</, "\\&lt;", s)
    gsub(/>/, "\\&gt;", s)
    gsub(/`/, "", s)
    return s
}
function end_paragraph() {
    if (paragraph != "")
        printf "        <p>%s</p>\n", xml(paragraph)
    paragraph = ""
}
function end_release() {
    end_paragraph()
    if (in_release)
        printf "      </description>\n    </release>\n"
    in_release = 0
}

/^## \[[0-9.]+\] - [0-9-]+$/ {
    end_release()
    version = $2
    gsub(/[][]/, "", version)
    printf "    <release version=\"%s\" date=\"%s\">\n      <description>\n", version, $4
    in_release = 1
    in_summary = 1
    next
}
/^##/ { end_paragraph(); in_summary = 0; if (/^## /) end_release(); next }
!in_release || !in_summary { next }
/^$/ { end_paragraph(); next }
{ sub(/^ +/, ""); paragraph = paragraph == "" ? $0 : paragraph " " $0 }
END { end_release() }
