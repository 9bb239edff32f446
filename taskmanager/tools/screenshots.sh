#!/usr/bin/env bash
# Makes docs/kestrovane-main.png: Kestrovane under Wine on a private Xvfb,
# with a few tasks in its work folder and the first task's log shown.
#   BUILD_DIR  build folder holding win64/taskmanager/Kestrovane.exe (default: build)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
source "$ROOT/scripts/shots-session.sh"
shots_session_start win64/taskmanager/Kestrovane.exe Kestrovane kestrovane-shots
# A desktop a little larger than the window.
desktop=(explorer /desktop=Kestrovane,1000x600)

work="$WINEPREFIX/drive_c/ProgramData/Kestrovane"
mkdir -p "$work/Tasks" "$work/Log"
task() { # <id> <name> <creator> <last run time> [job name]
  printf '[Task]\r\nName=%s\r\nCreator=%s\r\nLastRunTime=%s\r\nScheName=%s\r\n' \
    "$2" "$3" "$4" "${5:-}" >"$work/Tasks/$1.txt"
}
task 10427 "PEAP MSCHAPv2 lab" ann "3/14/2026 9:12:40 AM"
task 10512 "EAP-TLS with client certificate" ann "3/14/2026 9:15:02 AM"
task 11830 "TTLS PAP guest" bob "Unknown"
task 12091 "Nightly PEAP check" bob "Unknown" "Kestrovane - 12091"
dashes=----------------------------------
{
  printf '%s3/14/2026 9:12:40 AM [PEAP MSCHAPv2 lab] Started%s-\r\n' "$dashes" "$dashes"
  printf 'Reading configuration file 10427.conf\r\n'
  printf 'Sending RADIUS message to authentication server\r\n'
  printf 'RADIUS packet (type=2) matched: Access-Accept\r\n'
  printf 'MPPE keys OK: 1  mismatch: 0\r\n'
  printf 'SUCCESS\r\n'
  printf '%s3/14/2026 9:12:41 AM [PEAP MSCHAPv2 lab] Finished%s-\n\r\r\n' "$dashes" "$dashes"
} >"$work/Log/10427.txt"

"$WINE_LOADER" "${desktop[@]}" "$exe" >/dev/null 2>&1 </dev/null &
sleep "${SCREENSHOT_DELAY:-5}"
# A click on the first row shows its log in the Log View.
wid=$(xdotool search --name '^Kestrovane$' | head -1)
eval "$(xdotool getwindowgeometry --shell "$wid")"
echo "window at $X,$Y size ${WIDTH}x$HEIGHT"
xdotool mousemove $((X + 60)) $((Y + 62)) click 1
sleep 1
import -window root "$shots/desktop.png"
import -window root -crop "${SHOT_CROP:-806x480+97+58}" +repage "$ROOT/docs/kestrovane-main.png"
echo "docs/kestrovane-main.png"
