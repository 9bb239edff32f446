#!/usr/bin/env bash
# Draws the program icon with ImageMagick: a gold key under two signal arcs
# on a teal tile, at 48, 32 and 16 pixels. The result is committed; run this
# again only to change it. Each arc is three thin concentric lines: a thick
# polyline of ImageMagick 6 fills part of its inside.
set -euo pipefail
cd "$(dirname "$0")"
IM=/usr/bin/convert

"$IM" -size 48x48 xc:none \
  -fill '#17607a' -stroke '#0c3a4a' -strokewidth 2 -draw 'roundrectangle 1,1 46,46 8,8' \
  -fill none -stroke white -strokewidth 1 \
  -draw 'polyline 22.6,20.0 23.2,20.1 23.8,20.2 24.4,20.4 25.0,20.7 25.5,20.9 26.0,21.3 26.5,21.6 26.9,22.1 27.4,22.5 27.7,23.0 28.1,23.5 28.3,24.0 28.6,24.6 28.8,25.2 28.9,25.8 29.0,26.4' \
  -draw 'polyline 22.7,19.0 23.4,19.1 24.1,19.3 24.7,19.5 25.4,19.7 26.0,20.1 26.6,20.4 27.1,20.9 27.7,21.3 28.1,21.9 28.6,22.4 28.9,23.0 29.3,23.6 29.5,24.3 29.7,24.9 29.9,25.6 30.0,26.3' \
  -draw 'polyline 22.8,18.0 23.6,18.1 24.3,18.3 25.1,18.5 25.8,18.8 26.5,19.2 27.2,19.6 27.8,20.1 28.4,20.6 28.9,21.2 29.4,21.8 29.8,22.5 30.2,23.2 30.5,23.9 30.7,24.7 30.9,25.4 31.0,26.2' \
  -draw 'polyline 23.2,13.1 24.4,13.2 25.6,13.5 26.8,13.8 27.9,14.3 29.0,14.9 30.0,15.5 31.0,16.3 31.9,17.1 32.7,18.0 33.5,19.0 34.1,20.0 34.7,21.1 35.2,22.2 35.5,23.4 35.8,24.6 35.9,25.8' \
  -draw 'polyline 23.3,12.1 24.6,12.2 25.9,12.5 27.1,12.9 28.3,13.4 29.5,14.0 30.6,14.7 31.6,15.5 32.6,16.4 33.5,17.4 34.3,18.4 35.0,19.5 35.6,20.7 36.1,21.9 36.5,23.1 36.8,24.4 36.9,25.7' \
  -draw 'polyline 23.4,11.1 24.8,11.2 26.1,11.5 27.5,12.0 28.8,12.5 30.0,13.1 31.2,13.9 32.3,14.7 33.3,15.7 34.3,16.7 35.1,17.8 35.9,19.0 36.5,20.2 37.0,21.5 37.5,22.9 37.8,24.2 37.9,25.6' \
  -fill '#f2c230' -stroke '#8a6200' -strokewidth 1.5 \
  -draw 'circle 14,33 14,24' \
  -draw 'polygon 21,30 40,30 40,36 37,36 37,40 33,40 33,36 30,36 30,39 26,39 26,36 21,36' \
  -fill '#17607a' -stroke '#8a6200' -draw 'circle 12,33 12,29' \
  icon48.png
"$IM" icon48.png -resize 32x32 icon32.png
"$IM" icon48.png -resize 16x16 icon16.png
"$IM" icon48.png icon32.png icon16.png Kestrovane.ico
rm -f icon48.png icon32.png icon16.png
