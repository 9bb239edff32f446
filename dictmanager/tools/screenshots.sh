#!/usr/bin/env bash
# Makes docs/lomvardi-main.png and docs/lomvardi-help.png: Lomvardi under
# Wine on a private Xvfb, with a few dictionaries in its work folder.
#   BUILD_DIR  build folder holding win64/dictmanager/Lomvardi.exe (default: build)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
source "$ROOT/scripts/shots-session.sh"
shots_session_start win64/dictmanager/Lomvardi.exe Lomvardi lomvardi-shots
x86_64-w64-mingw32-g++-posix -O1 -static -o "$shots/press-button.exe" \
  "$ROOT/dictmanager/tools/press-button.cpp"
# A desktop large enough for the window's place.
desktop=(explorer /desktop=Lomvardi,1200x680)

dict="$WINEPREFIX/drive_c/ProgramData/Quintarel/dictionary"
mkdir -p "$dict"
printf 'VENDOR\t\tMicrosoft\t311\r\nBEGIN-VENDOR Microsoft\r\nATTRIBUTE\tMS-CHAP-Response\t1\toctets\r\nEND-VENDOR Microsoft\r\n' >"$dict/dictionary.microsoft"
printf 'VENDOR\t\tCisco\t9\r\nBEGIN-VENDOR Cisco\r\nATTRIBUTE\tCisco-AVPair\t1\tstring\r\nEND-VENDOR Cisco\r\n' >"$dict/dictionary.cisco"
printf 'VENDOR\t\tAruba\t14823\r\nBEGIN-VENDOR Aruba\r\nATTRIBUTE\tAruba-User-Role\t1\tstring\r\nEND-VENDOR Aruba\r\n' >"$dict/dictionary.aruba"
printf 'VENDOR\t\tJuniper\t2636\r\nBEGIN-VENDOR Juniper\r\nATTRIBUTE\tJuniper-Local-User-Name\t1\tstring\r\nEND-VENDOR Juniper\r\n' >"$dict/dictionary.juniper"
printf '$INCLUDE dictionary.microsoft\r\n$INCLUDE dictionary.cisco\r\n$INCLUDE dictionary.aruba\r\n$INCLUDE dictionary.juniper\r\n' >"$dict/dictionary.custom"

"$WINE_LOADER" "${desktop[@]}" "$exe" >/dev/null 2>&1 </dev/null &
sleep "${SCREENSHOT_DELAY:-4}"
import -window root -crop 600x386+543+251 +repage "$ROOT/docs/lomvardi-main.png"
# Help Content: the seventh button, after four buttons and two dividers.
"$WINE_LOADER" "${desktop[@]}" "$shots/press-button.exe" 460 >/dev/null 2>&1 </dev/null
sleep 2
import -window root -crop 600x386+543+251 +repage "$ROOT/docs/lomvardi-help.png"
echo "docs/lomvardi-main.png docs/lomvardi-help.png"
