#!/usr/bin/env bash
# Makes screenshots of every task wizard page under Wine on a private Xvfb,
# into $BUILD_DIR/wizard-shots, and docs/kestrovane-wizard.png (Network Options).
#   BUILD_DIR  build folder holding win64/taskmanager/tools/wizard_shots.exe (default: build)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
source "$ROOT/scripts/shots-session.sh"
shots_session_start win64/taskmanager/tools/wizard_shots.exe wizard_shots wizard-shots
for shot in "0 0" "1 0" "1 1" "2 0" "2 1" "3 0" "3 1" "4 0"; do
  set -- $shot
  "$WINE_LOADER" explorer /desktop=Wizard,800x500 "$exe" "$1" "$2" >/dev/null 2>&1 </dev/null &
  pid=$!
  sleep "${SCREENSHOT_DELAY:-4}"
  import -window root -crop 560x380+120+60 +repage "$shots/page$1-tab$2.png"
  wait "$pid" 2>/dev/null || true
done
cp "$shots/page2-tab0.png" "$ROOT/docs/kestrovane-wizard.png"
echo "$shots docs/kestrovane-wizard.png"
