#!/usr/bin/env bash
# Draws the splash picture with ImageMagick: a light card with rounded
# corners, a teal band above and below, signal arcs on the right and the
# subtitle; the window draws the icon and the product name over it. Black
# (the window's see-through colour) lies only outside the card, and the
# card's dark rim hides the JPEG fringe there. Each arc is three thin
# concentric lines: a thick arc of ImageMagick 6 fills part of its inside. The result is committed; run
# this again only to change it.
set -euo pipefail
cd "$(dirname "$0")"
IM=/usr/bin/convert
FONT=DejaVu-Sans

"$IM" -size 552x280 xc:black \
  \( -size 552x280 gradient:'#f4f9fb-#cfe4ec' \
     -fill '#17607a' -draw 'rectangle 0,0 552,62' -draw 'rectangle 0,226 552,280' \
     -fill none -stroke '#9cc5d3' -strokewidth 1 \
     -draw 'path "M 466.2,103.4 A 29,29 0 0,1 513.8,103.4"' \
     -draw 'path "M 465.4,102.8 A 30,30 0 0,1 514.6,102.8"' \
     -draw 'path "M 464.6,102.2 A 31,31 0 0,1 515.4,102.2"' \
     -draw 'path "M 451.5,93.0 A 47,47 0 0,1 528.5,93.0"' \
     -draw 'path "M 450.7,92.5 A 48,48 0 0,1 529.3,92.5"' \
     -draw 'path "M 449.9,91.9 A 49,49 0 0,1 530.1,91.9"' \
     -draw 'path "M 436.8,82.7 A 65,65 0 0,1 543.2,82.7"' \
     -draw 'path "M 435.9,82.1 A 66,66 0 0,1 544.1,82.1"' \
     -draw 'path "M 435.1,81.6 A 67,67 0 0,1 544.9,81.6"' \
     -stroke none -fill '#f2c230' -draw 'circle 490,120 490,112' \
     -fill white -font "$FONT" -pointsize 15 -annotate +136+44 'EAP test tasks for RADIUS servers' \
     -fill '#245a6c' -pointsize 13 -annotate +138+180 'Version 2.6' \
     -fill white -pointsize 11 -annotate +136+256 'Quintarel' \) \
  \( -size 552x280 xc:black -fill white -draw 'roundrectangle 2,2 549,277 24,24' \) \
  -composite \
  -fill none -stroke '#0c3a4a' -strokewidth 4 -draw 'roundrectangle 2,2 549,277 24,24' \
  -quality 92 splash.jpg
