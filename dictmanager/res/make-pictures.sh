#!/usr/bin/env bash
# Draws the program icon and the five tool bar pictures (24x24, magenta is
# transparent) with ImageMagick. The results are committed; run this again
# only to change them.
set -euo pipefail
cd "$(dirname "$0")"
IM=/usr/bin/convert
bg=(+antialias -size 24x24 xc:magenta)
page=(-fill white -stroke '#606060' -strokewidth 1 -draw 'polygon 5,2 15,2 19,6 19,21 5,21 5,2'
      -fill none -stroke '#9090a0' -draw 'line 8,9 16,9' -draw 'line 8,12 16,12' -draw 'line 8,15 14,15')

"$IM" "${bg[@]}" "${page[@]}" -stroke '#d01010' -strokewidth 3 \
  -draw 'line 9,10 20,21' -draw 'line 20,10 9,21' -type TrueColor BMP3:deldict.bmp
"$IM" "${bg[@]}" "${page[@]}" -stroke '#107010' -strokewidth 1 -fill '#20a020' \
  -draw 'polygon 15,8 22,15 18,15 18,22 12,22 12,15 8,15' -type TrueColor BMP3:upload.bmp
"$IM" "${bg[@]}" "${page[@]}" -fill none -stroke '#108010' -strokewidth 3 \
  -draw 'polyline 8,15 12,19 21,8' -type TrueColor BMP3:test.bmp
"$IM" "${bg[@]}" -fill white -stroke '#606060' -strokewidth 1 \
  -draw 'polygon 2,1 12,1 12,16 2,16 2,1' -draw 'polygon 6,5 16,5 16,20 6,20 6,5' \
  -draw 'polygon 10,9 20,9 20,23 10,23 10,9' \
  -fill none -stroke '#108010' -strokewidth 3 -draw 'polyline 9,15 13,19 22,8' \
  -type TrueColor BMP3:testall.bmp
"$IM" "${bg[@]}" -fill '#2060d0' -stroke '#103070' -strokewidth 1 -draw 'circle 12,12 12,1' \
  -fill none -stroke white -strokewidth 3 -draw 'arc 8,5 16,12 180,360' \
  -draw 'polyline 16,9 12,13 12,15' -fill white -stroke none -draw 'rectangle 11,17 13,19' \
  -type TrueColor BMP3:help.bmp

# Program icon: a dictionary page with a blue band, at 32 and 16 pixels.
"$IM" -size 32x32 xc:none -fill white -stroke '#404040' -strokewidth 1 \
  -draw 'polygon 6,2 22,2 27,7 27,30 6,30 6,2' -fill '#2060d0' -stroke none \
  -draw 'rectangle 6,2 10,30' -stroke '#707080' -strokewidth 1 \
  -draw 'line 13,10 24,10' -draw 'line 13,14 24,14' -draw 'line 13,18 24,18' \
  -draw 'line 13,22 21,22' icon32.png
"$IM" icon32.png -resize 16x16 icon16.png
"$IM" icon32.png icon16.png Lomvardi.ico
rm -f icon32.png icon16.png
