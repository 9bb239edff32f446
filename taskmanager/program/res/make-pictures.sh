#!/usr/bin/env bash
# Draws the main window's pictures with ImageMagick (magenta is transparent):
# il24.bmp, the actions' 24x24 pictures in image-index order (new task, run,
# stop, edit, delete, duplicate, enable, disable, settings, help contents,
# home page, about, exit); rows.bmp, the task rows' 19x19 idle and running
# marks; log.bmp, the log pane's 16x16 clear, save and refresh; tray.bmp,
# the 16x16 notification-area picture. The results are committed; run this
# again only to change them.
set -euo pipefail
cd "$(dirname "$0")"
IM=/usr/bin/convert
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

p24() { # <name> <draw arguments...>: one 24x24 picture
  local name=$1
  shift
  "$IM" +antialias -size 24x24 xc:magenta "$@" "$tmp/$name.png"
}
page=(-fill white -stroke '#606060' -strokewidth 1 -draw 'polygon 4,2 14,2 18,6 18,21 4,21 4,2'
      -fill none -stroke '#9090a0' -draw 'line 7,9 15,9' -draw 'line 7,12 15,12' -draw 'line 7,15 13,15')
clock=(-fill '#f4f4f4' -stroke '#404040' -strokewidth 1 -draw 'circle 15,15 15,8'
       -stroke '#404040' -draw 'line 15,15 15,10' -draw 'line 15,15 18,16')

p24 00 "${page[@]}" -fill '#f2c230' -stroke '#8a6200' -draw 'circle 18,18 18,13' \
  -stroke '#8a6200' -draw 'line 18,15 18,21' -draw 'line 15,18 21,18'
p24 01 -fill '#20a020' -stroke '#106010' -strokewidth 1 -draw 'polygon 6,3 20,12 6,21'
p24 02 -fill '#d02020' -stroke '#701010' -strokewidth 1 -draw 'rectangle 5,5 19,19'
p24 03 "${page[@]}" -fill '#2060d0' -stroke '#103070' -draw 'polygon 11,19 20,10 22,12 13,21 10,22'
p24 04 "${page[@]}" -stroke '#d01010' -strokewidth 3 -draw 'line 10,11 20,21' -draw 'line 20,11 10,21'
p24 05 -fill white -stroke '#606060' -strokewidth 1 -draw 'polygon 2,2 12,2 15,5 15,17 2,17 2,2' \
  -draw 'polygon 8,7 18,7 21,10 21,22 8,22 8,7' \
  -fill none -stroke '#9090a0' -draw 'line 11,12 18,12' -draw 'line 11,15 18,15' -draw 'line 11,18 16,18'
p24 06 "${clock[@]}" -fill none -stroke '#108010' -strokewidth 3 -draw 'polyline 2,6 5,9 10,3'
p24 07 "${clock[@]}" -stroke '#d01010' -strokewidth 3 -draw 'line 2,3 9,10' -draw 'line 9,3 2,10'
p24 08 -fill '#808890' -stroke '#303840' -strokewidth 1 -draw 'circle 12,12 12,3' \
  -fill magenta -draw 'circle 12,12 12,8' -stroke '#303840' -strokewidth 3 \
  -draw 'line 12,1 12,4' -draw 'line 12,20 12,23' -draw 'line 1,12 4,12' -draw 'line 20,12 23,12'
p24 09 -fill '#2060d0' -stroke '#103070' -strokewidth 1 -draw 'circle 12,12 12,1' \
  -fill none -stroke white -strokewidth 3 -draw 'arc 8,5 16,12 180,360' \
  -draw 'polyline 16,9 12,13 12,15' -fill white -stroke none -draw 'rectangle 11,17 13,19'
p24 10 -fill '#c04020' -stroke '#602010' -strokewidth 1 -draw 'polygon 12,2 22,11 2,11' \
  -fill '#f0e0c0' -draw 'rectangle 5,11 19,21' -fill '#8a5a20' -draw 'rectangle 10,14 14,21'
p24 11 -fill '#2060d0' -stroke '#103070' -strokewidth 1 -draw 'circle 12,12 12,1' \
  -fill white -stroke none -draw 'rectangle 11,10 13,18' -draw 'rectangle 11,5 13,7'
p24 12 -fill '#d0d0d0' -stroke '#505050' -strokewidth 1 -draw 'rectangle 3,2 14,21' \
  -fill '#d02020' -stroke '#701010' -draw 'polygon 13,8 18,8 18,5 23,12 18,19 18,16 13,16'
"$IM" "$tmp"/[0-9][0-9].png +append -type TrueColor BMP3:il24.bmp

# Task rows: idle (a grey page), running (a green arrow over it).
"$IM" +antialias -size 19x19 xc:magenta -fill white -stroke '#707070' -strokewidth 1 \
  -draw 'polygon 3,1 12,1 15,4 15,17 3,17 3,1' "$tmp/idle.png"
"$IM" "$tmp/idle.png" -fill '#20a020' -stroke '#106010' -draw 'polygon 6,5 16,10 6,15' \
  "$tmp/running.png"
"$IM" "$tmp/idle.png" "$tmp/running.png" +append -type TrueColor BMP3:rows.bmp

# Log pane: clear (an eraser), save (a disk), refresh (a round arrow).
"$IM" +antialias -size 16x16 xc:magenta -fill '#e07080' -stroke '#803040' -strokewidth 1 \
  -draw 'polygon 2,10 9,3 14,8 7,15' -fill white -draw 'polygon 2,10 5,7 10,12 7,15' "$tmp/l0.png"
"$IM" +antialias -size 16x16 xc:magenta -fill '#2060d0' -stroke '#103070' -strokewidth 1 \
  -draw 'rectangle 1,1 14,14' -fill white -stroke none -draw 'rectangle 4,2 11,6' \
  -fill '#d0d0d0' -draw 'rectangle 4,10 11,14' "$tmp/l1.png"
"$IM" +antialias -size 16x16 xc:magenta -fill none -stroke '#108010' -strokewidth 2 \
  -draw 'arc 2,2 13,13 30,330' -fill '#108010' -stroke none -draw 'polygon 15,3 15,9 9,9' \
  "$tmp/l2.png"
"$IM" "$tmp/l0.png" "$tmp/l1.png" "$tmp/l2.png" +append -type TrueColor BMP3:log.bmp

# Notification area: the program icon's teal tile with a gold key.
"$IM" +antialias -size 16x16 xc:magenta -fill '#17607a' -stroke '#0c3a4a' -strokewidth 1 \
  -draw 'roundrectangle 0,0 15,15 3,3' -fill '#f2c230' -stroke none \
  -draw 'circle 5,10 5,7' -draw 'rectangle 7,9 14,11' -draw 'rectangle 12,11 13,13' \
  -fill '#17607a' -draw 'point 5,10' -type TrueColor BMP3:tray.bmp
