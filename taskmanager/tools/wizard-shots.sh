#!/usr/bin/env bash
# Makes screenshots of every task wizard page under Wine on a private Xvfb,
# into $BUILD_DIR/wizard-shots, and docs/kestrovane-wizard.png (Network Options).
#   BUILD_DIR  build folder holding win64/taskmanager/tools/wizard_shots.exe (default: build)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=${BUILD_DIR:-build}
[[ "$BUILD_DIR" = /* ]] || BUILD_DIR="$ROOT/$BUILD_DIR"
exe="$BUILD_DIR/win64/taskmanager/tools/wizard_shots.exe"
[[ -f "$exe" ]] || { echo "build wizard_shots first: $exe" >&2; exit 1; }
shots="$BUILD_DIR/wizard-shots"
mkdir -p "$shots"
export BUILD_DIR="$shots"
source "$ROOT/scripts/wine-session.sh"
trap wine_session_stop EXIT
wine_session_start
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
