#!/usr/bin/env bash
# The pictures of the installer's and the uninstaller's pages, made from the
# program's own: the emblem of the banner at the right of each page's header
# (150 x 57, the size the pages show), and the cockpit down the left of the
# welcome and finish pages (164 x 314). 24-bit BMP, which is what NSIS takes,
# without metadata, so that the same sources make the same files.
# usage: installer-pictures.sh SOURCE_DIR OUTPUT_DIR
set -euo pipefail
assets=$1/assets out=$2
mkdir -p "$out"
# The emblem's roundel spans 10 to 70 of the banner's 80 pixels: scaled by
# 0.9 and moved so that it stands centred in the header's right-hand 60 pixels.
convert -size 150x57 xc:white \
    -draw "translate 84,-7.5 scale 0.9,0.9 $(< "$assets/src/emblem.mvg")" \
    -strip BMP3:"$out/header.bmp"
convert "$assets/cockpit@2x.jpg" -resize x314 -gravity center -crop 164x314+0+0 +repage \
    -strip BMP3:"$out/welcome.bmp"
