# Writes an ImageMagick drawing (MVG) as SVG, for the primitives that the
# drawings in src/ use: graphic contexts, fill and stroke, translate, rotate
# and scale, rectangles, rounded rectangles and polygons. Every shape gets
# its paint as attributes of its own; each transform opens a group that the
# end of its graphic context closes.
#
#   awk -v size=512 -v background="#b4d8f7-#e4f2fd" -f mvg-to-svg.awk icon.mvg
#
# background: the vertical gradient, top colour - bottom colour, that the
# drawing is painted on.

function unquote(s) { gsub(/'/, "", s); return s }
function paint() {
    if (stroke[depth] == "none")
        return sprintf("fill=\"%s\"", fill[depth])
    return sprintf("fill=\"%s\" stroke=\"%s\" stroke-width=\"%s\" stroke-linejoin=\"%s\"",
                   fill[depth], stroke[depth], width[depth], join[depth])
}
function point(s, coordinates) {
    split(s, coordinates, ",")
    x = coordinates[1]; y = coordinates[2]
}

BEGIN {
    split(background, colours, "-")
    printf "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    printf "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\">\n",
           size, size, size, size
    printf "<defs><linearGradient id=\"background\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
    printf "<stop offset=\"0\" stop-color=\"%s\"/><stop offset=\"1\" stop-color=\"%s\"/>", colours[1], colours[2]
    printf "</linearGradient></defs>\n"
    printf "<rect width=\"%d\" height=\"%d\" fill=\"url(#background)\"/>\n", size, size
    depth = 0
    fill[0] = "#000000"; stroke[0] = "none"; width[0] = 1; join[0] = "miter"; groups[0] = 0
}

{ sub(/^[ \t]*#.*/, "") }
NF == 0 { next }

$1 == "push" && $2 == "graphic-context" {
    depth++
    fill[depth] = fill[depth - 1]; stroke[depth] = stroke[depth - 1]
    width[depth] = width[depth - 1]; join[depth] = join[depth - 1]; groups[depth] = 0
    next
}
$1 == "pop" && $2 == "graphic-context" {
    for (; groups[depth] > 0; groups[depth]--)
        print "</g>"
    depth--
    next
}
$1 == "fill" { fill[depth] = unquote($2); next }
$1 == "stroke" { stroke[depth] = unquote($2); next }
$1 == "stroke-width" { width[depth] = $2; next }
$1 == "stroke-linejoin" { join[depth] = $2; next }
$1 == "translate" || $1 == "scale" {
    printf "<g transform=\"%s(%s)\">\n", $1, $2
    groups[depth]++
    next
}
$1 == "rotate" {
    printf "<g transform=\"rotate(%s)\">\n", $2
    groups[depth]++
    next
}
$1 == "rectangle" || $1 == "roundrectangle" {
    point($2); x0 = x; y0 = y
    point($3)
    radius = ""
    if ($1 == "roundrectangle") {
        split($4, r, ",")
        radius = sprintf(" rx=\"%s\" ry=\"%s\"", r[1], r[2])
    }
    printf "<rect x=\"%s\" y=\"%s\" width=\"%s\" height=\"%s\"%s %s/>\n", x0, y0, x - x0, y - y0, radius, paint()
    next
}
$1 == "polygon" {
    points = $2
    for (i = 3; i <= NF; i++)
        points = points " " $i
    printf "<polygon points=\"%s\" %s/>\n", points, paint()
    next
}
{ printf "mvg-to-svg: line %d: cannot write \"%s\"\n", NR, $0 > "/dev/stderr"; failed = 1; exit 1 }

END {
    if (failed)
        exit 1
    print "</svg>"
}
