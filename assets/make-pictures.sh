#!/usr/bin/env bash
# Regenerates the program's pictures and icon from the sources in src/ and the
# two text files beside this script. Every picture is made at its own size and
# again at twice the pixels (the @2x files) for 200 % desktop scaling.
#
# Needs ImageMagick 6 (convert, identify), POV-Ray 3.7, fontconfig and the
# Liberation fonts (Debian: imagemagick povray fonts-liberation2).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
src=$here/src
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ink='#660000'    # the terms page's dark red
sky='#b4d8f7-#e4f2fd'   # the icon's background, top to bottom, as make-icon.sh draws it
navy='#1b2a4a'   # lettering of the banner

# Options that keep output files free of timestamps and other metadata.
plain=(-strip +set date:create +set date:modify +set date:timestamp)

die() { echo "make-pictures: $*" >&2; exit 1; }

# The file of a Liberation font; fontconfig would quietly substitute another family.
font() {
  local family
  family=$(fc-match -f '%{family}' "$1")
  [[ $family == Liberation* ]] || die "font '$1' is not installed (got '$family')"
  fc-match -f '%{file}' "$1"
}

serif=$(font 'Liberation Serif')
serif_bold=$(font 'Liberation Serif:bold')
sans_bold=$(font 'Liberation Sans:bold')
mono_bold=$(font 'Liberation Mono:bold')

# Text for -annotate and label:, which read % and \ as escapes.
literal() {
  local t=${1//\\/\\\\}
  printf '%s' "${t//%/%%}"
}

# Arithmetic on decimals, and the same rounded to a whole number.
calc() { awk "BEGIN { printf \"%.4f\", $* }"; }
whole() { awk "BEGIN { printf \"%d\", $* + 0.5 }"; }

# Writes a GIF: opaque, at most 256 colours, no dithering noise in the lettering.
save_gif() {
  local out=$1
  shift
  convert "$@" -alpha off +dither -colors 256 "${plain[@]}" "$out"
}

save_png() {
  local out=$1
  shift
  convert "$@" -alpha off -depth 8 "${plain[@]}" -define png:exclude-chunks=date,time "$out"
}

# ---------------------------------------------------------------- banner
# Emblem at the left, the maker's name in bold serif, a thin rule and a subtitle.
banner() {
  local s=$1 out=$2
  save_gif "$out" -size "$((340 * s))x$((80 * s))" xc:white \
    -draw "scale $s,$s $(<"$src/emblem.mvg")" \
    -font "$serif_bold" -pointsize "$(calc "27 * $s")" -fill "$navy" \
    -annotate "+$((84 * s))+$((38 * s))" "$(literal 'KOR Review Project')" \
    -fill "$ink" -draw "rectangle $((84 * s)),$((45 * s)) $((326 * s)),$(calc "45.9 * $s")" \
    -font "$sans_bold" -pointsize "$(calc "10.5 * $s")" -kerning "$(calc "1.6 * $s")" -fill '#4a5568' \
    -annotate "+$((85 * s))+$((60 * s))" "$(literal 'TYPE RATING SELF-TEST')"
}

# ---------------------------------------------------------------- terms heading
# One line of bold serif, centred; sized so it spans nearly the whole width.
heading() {
  local s=$1 out=$2 text
  IFS= read -r text <"$here/heading.txt"
  save_gif "$out" -background white -fill "$ink" -font "$serif_bold" \
    -pointsize "$((15 * s))" label:"$(literal "$text")" -trim +repage \
    -gravity center -extent "$((197 * s))x$((18 * s))"
}

# ---------------------------------------------------------------- disclaimer
# Width of the ink of one line set with the given word spacing.
ink_width() {
  local size=$1 spacing=$2 text=$3
  convert -size "$(whole "700 * $size / 16")x$(whole "3 * $size")" xc:white \
    -font "$serif" -pointsize "$size" -interword-spacing "$spacing" -fill black \
    -annotate "+4+$(calc "2 * $size")" "$(literal "$text")" -trim -format '%w' info:
}

# Seven justified lines of serif text, evenly spaced down the picture.
disclaimer() {
  local s=$1 out=$2
  local width=$((534 * s)) height=$((132 * s))
  local size margin pitch measure
  size=$(calc "16 * $s")
  margin=$((3 * s))
  pitch=$(calc "$height / 7")
  measure=$((width - 2 * margin))

  local -a lines
  mapfile -t lines <"$here/disclaimer.txt"
  ((${#lines[@]} == 7)) || die "disclaimer.txt must have seven lines, not ${#lines[@]}"

  local -a draw=()
  local i line gaps natural spacing baseline
  local probe
  probe=$(calc "0.25 * $size")   # the font's own space width
  for i in "${!lines[@]}"; do
    line=${lines[i]}
    gaps=$(tr -cd ' ' <<<"$line" | wc -c)
    ((gaps > 0)) || die "disclaimer line $((i + 1)) has no spaces to justify"
    natural=$(ink_width "$size" "$probe" "$line")
    # the ink grows by one pixel per gap for each pixel of extra spacing
    spacing=$(calc "$probe + ($measure - $natural) / $gaps")
    # centre each line, ascenders to descenders, in its slot
    baseline=$(calc "($i + 0.5) * $pitch + 0.235 * $size")
    draw+=(-interword-spacing "$spacing" -annotate "+$margin+$baseline" "$(literal "$line")")
  done
  save_gif "$out" -size "${width}x$height" xc:white -font "$serif" -pointsize "$size" \
    -fill "$ink" "${draw[@]}"
}

# ---------------------------------------------------------------- cockpit photograph
# Draws one display face for the scene's image maps.
face() {
  local name=$1 size=$2 background=$3 face_font=$4
  save_png "$work/$name.png" -size "$size" xc:"$background" -font "$face_font" \
    -draw "$(<"$src/$name.mvg")"
}

# Renders the scene at one size; single-threaded, because radiosity sampling
# with several threads differs from run to run.
render() {
  local w=$1 h=$2 out=$3
  (cd "$work" && povray -D -V -GR -GS -GD +WT1 +I"$src/cockpit.pov" +O"$out" \
    +W"$w" +H"$h" +FN8 +A0.05 +AM2 +R3 +L"$work") >"$out.log" 2>&1
}

# Vignette, exposure and a little grain, as from a small camera.
develop() {
  local raw=$1 out=$2 w=$3 h=$4
  convert "$raw" \( -size "${w}x$h" radial-gradient:white-'#a0a0a0' \) \
    -compose multiply -composite -gamma 1.12 -modulate 103,108 \
    -seed 17 -attenuate 0.15 +noise Gaussian \
    -sampling-factor 2x2 -quality 90 "${plain[@]}" "$out"
}

cockpit() {
  face pfd 300x400 black "$sans_bold"
  face mfd 300x400 black "$sans_bold"
  face eicas 300x400 black "$sans_bold"
  face cdu 200x260 '#3a3d42' "$mono_bold"
  face fgp 640x64 '#303236' "$sans_bold"

  # both sizes at once, each on its own thread
  render 299 203 "$work/cockpit-1.png" &
  local one=$!
  render 598 406 "$work/cockpit-2.png" &
  local two=$!
  local failed=0
  wait "$one" || { tail -n 20 "$work/cockpit-1.png.log" >&2; failed=1; }
  wait "$two" || { tail -n 20 "$work/cockpit-2.png.log" >&2; failed=1; }
  ((failed == 0)) || die "POV-Ray could not render src/cockpit.pov"

  develop "$work/cockpit-1.png" "$here/cockpit.jpg" 299 203
  develop "$work/cockpit-2.png" "$here/cockpit@2x.jpg" 598 406
}

# ---------------------------------------------------------------- program icon
# Drawn by make-icon.sh, which the Windows build uses for its icon sizes too;
# and written as SVG for the desktop's scalable icon.
icon() {
  "$here/make-icon.sh" 256 "$here/icon-256.png"
  "$here/make-icon.sh" 64 "$here/icon@2x.png"
  "$here/make-icon.sh" 48 "$here/icon-48.png"
  "$here/make-icon.sh" 32 "$here/icon.png"
  # one 32 x 32 image with a 256-colour palette
  convert "$here/icon.png" -alpha off +dither -colors 256 -type Palette "${plain[@]}" "$here/icon.ico"
  awk -v size=512 -v background="$sky" -f "$here/mvg-to-svg.awk" "$src/icon.mvg" > "$here/icon.svg"
}

# ---------------------------------------------------------------- checks
expect() {
  local file=$1 format=$2 size=$3 got
  got=$(identify -format '%m %wx%h\n' "$here/$file" | head -n 1)
  [[ $got == "$format $size" ]] || die "$file is '$got', expected '$format $size'"
}

# Text pictures must keep a clear edge all round: nothing clipped.
unclipped() {
  local file=$1 w h box bw bh bx by
  read -r w h box < <(convert "$here/$file" -format '%w %h %@\n' info:)
  IFS='x+' read -r bw bh bx by <<<"$box"
  ((bx > 0 && by > 0 && bx + bw < w && by + bh < h)) ||
    die "$file: text touches the edge (ink $box in ${w}x$h)"
}

check() {
  local s suffix
  for s in 1 2; do
    suffix=
    if ((s == 2)); then suffix=@2x; fi
    expect "banner$suffix.gif" GIF "$((340 * s))x$((80 * s))"
    expect "cockpit$suffix.jpg" JPEG "$((299 * s))x$((203 * s))"
    expect "heading$suffix.gif" GIF "$((197 * s))x$((18 * s))"
    expect "disclaimer$suffix.gif" GIF "$((534 * s))x$((132 * s))"
    unclipped "banner$suffix.gif"
    unclipped "heading$suffix.gif"
    unclipped "disclaimer$suffix.gif"
  done
  expect icon.png PNG 32x32
  expect icon@2x.png PNG 64x64
  expect icon-48.png PNG 48x48
  expect icon-256.png PNG 256x256
  expect icon.ico ICO 32x32

  # icon directory: reserved 0, type 1, one entry of 32 x 32, 0 (= 256) colours, 1 plane, 8 bits
  local header
  header=$(od -An -tu1 -N14 "$here/icon.ico" | tr -s ' \n' ' ')
  [[ $header == ' 0 0 1 0 1 0 32 32 0 0 1 0 8 0 ' ]] ||
    die "icon.ico is not a single 32 x 32 image of 256 colours (header:$header)"
}

banner 1 "$here/banner.gif"
banner 2 "$here/banner@2x.gif"
heading 1 "$here/heading.gif"
heading 2 "$here/heading@2x.gif"
disclaimer 1 "$here/disclaimer.gif"
disclaimer 2 "$here/disclaimer@2x.gif"
icon
cockpit
check
echo "make-pictures: all pictures made in $here"
