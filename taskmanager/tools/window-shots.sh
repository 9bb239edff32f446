#!/usr/bin/env bash
# Screenshots of Kestrovane's dialogs under Wine on a private Xvfb: every
# task wizard page and inner tab into $BUILD_DIR/window-shots, and into docs/
# the wizard's Network Options, Phase Parameters and Scheduler pages, the
# about box, the settings dialog and the splash screen.
#   BUILD_DIR  build folder holding win64/taskmanager/tools/window_shots.exe (default: build)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
source "$ROOT/scripts/shots-session.sh"
shots_session_start win64/taskmanager/tools/window_shots.exe window_shots window-shots
rect="$shots/rect.txt"
rect_w=$(winepath_w "$rect")

shot() { # <png> <window_shots arguments...>: the window with a margin of desktop
  local png=$1
  shift
  rm -f "$rect"
  "$WINE_LOADER" explorer /desktop=Shots,800x500 "$exe" "$rect_w" "$@" >/dev/null 2>&1 </dev/null &
  local pid=$!
  sleep "${SCREENSHOT_DELAY:-4}"
  local x y w h m=6
  read -r x y w h < <(tr -d '\r' <"$rect")
  import -window root -crop "$((w + 2 * m))x$((h + 2 * m))+$((x - m))+$((y - m))" +repage "$png"
  wait "$pid" 2>/dev/null || true
}

for page in "0 0" "1 0" "1 1" "2 0" "2 1" "3 0" "3 1" "4 0"; do
  set -- $page
  shot "$shots/wizard-page$1-tab$2.png" wizard "$1" "$2"
done
for window in about settings splash; do
  shot "$shots/$window.png" "$window"
done
cp "$shots/wizard-page2-tab0.png" "$ROOT/docs/kestrovane-wizard.png"
cp "$shots/wizard-page3-tab1.png" "$ROOT/docs/kestrovane-wizard-phase1.png"
cp "$shots/wizard-page4-tab0.png" "$ROOT/docs/kestrovane-wizard-scheduler.png"
cp "$shots/about.png" "$ROOT/docs/kestrovane-about.png"
cp "$shots/settings.png" "$ROOT/docs/kestrovane-settings.png"
cp "$shots/splash.png" "$ROOT/docs/kestrovane-splash.png"
echo "$shots docs/kestrovane-*.png"
