#!/usr/bin/env bash
# Redraws the hicolor PNGs of the program icon (needs ImageMagick). The drawing is the one of
# resources/cvi.ico and of com.corvane.kelpra.svg on a 32-unit grid: a dark square, a
# cyan ring and a white bar. 16 and 32 px are the frames of cvi.ico itself; the larger
# sizes are drawn at eight times their size and scaled down, which smooths the edges.
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ICO="$HERE/../../resources/cvi.ico"
NAME=com.corvane.kelpra
PNG_OPTS=(-strip -define "png:exclude-chunks=date,time")

mkdir -p "$HERE/16x16" "$HERE/32x32"
convert "${ICO}[0]" "${PNG_OPTS[@]}" "PNG32:$HERE/16x16/$NAME.png"
convert "${ICO}[1]" "${PNG_OPTS[@]}" "PNG32:$HERE/32x32/$NAME.png"
for size in 24 48 64 128 256; do
    big=$((size * 8))
    u=$(awk -v b="$big" 'BEGIN { printf "%.4f", b / 32 }')
    p() { awk -v u="$u" -v v="$1" 'BEGIN { printf "%.2f", u * v }'; }
    mkdir -p "$HERE/${size}x${size}"
    convert -size "${big}x${big}" xc:'#0b3d5c' \
        -fill none -stroke '#35c2c9' -strokewidth "$(p 5)" \
        -draw "circle $(p 16),$(p 16) $(p 25),$(p 16)" \
        -stroke none -fill '#f5f5f5' \
        -draw "rectangle $(p 13.5),$(p 2.5) $(p 18.5),$(p 29.5)" \
        -filter box -resize "${size}x${size}" "${PNG_OPTS[@]}" "PNG32:$HERE/${size}x${size}/$NAME.png"
done
