#!/usr/bin/env bash
# Draws the program icon of src/icon.mvg at the given sizes:
#   make-icon.sh SIZE OUT.png   one PNG of SIZE x SIZE pixels
#   make-icon.sh --ico OUT.ico SIZE...   one icon file holding every size
# The icon is drawn once at 512 x 512 and scaled down, so that the small sizes
# stay sharp. Needs ImageMagick 6 (Debian: imagemagick).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Options that keep output files free of timestamps and other metadata.
plain=(-strip +set date:create +set date:modify +set date:timestamp)

save_png() {
  local out=$1
  shift
  convert "$@" -alpha off -depth 8 "${plain[@]}" -define png:exclude-chunks=date,time "$out"
}

big=$work/icon-512.png
save_png "$big" -size 512x512 gradient:'#b4d8f7-#e4f2fd' -draw "$(<"$here/src/icon.mvg")"

# One size from the big drawing: the small ones lose some edge contrast in
# scaling, and get a little of it back.
render() {
  local size=$1 out=$2 sharpen=()
  if ((size <= 32)); then
    sharpen=(-unsharp 0x0.5+0.7+0)
  elif ((size <= 48)); then
    sharpen=(-unsharp 0x0.5+0.6+0)
  elif ((size <= 64)); then
    sharpen=(-unsharp 0x0.5+0.5+0)
  fi
  save_png "$out" "$big" -filter Lanczos -resize "${size}x$size" "${sharpen[@]}"
}

if [[ ${1:-} == --ico ]]; then
  out=$2
  shift 2
  (($# > 0)) || { echo "make-icon: no size given" >&2; exit 1; }
  images=()
  for size in "$@"; do
    render "$size" "$work/$size.png"
    images+=("$work/$size.png")
  done
  # 32-bit images; ImageMagick stores those of 256 pixels as PNG, as
  # Windows expects.
  convert "${images[@]}" -type TrueColorAlpha "${plain[@]}" "$out"
else
  (($# == 2)) || { echo "usage: make-icon.sh SIZE OUT.png | --ico OUT.ico SIZE..." >&2; exit 1; }
  render "$1" "$2"
fi
