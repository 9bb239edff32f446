#!/usr/bin/env bash
# The run command: scripts/run.sh kestrovane|lomvardi
# Builds the x86_64 Windows build and starts the program under Wine. On
# $DISPLAY when there is one; otherwise on a private Xvfb, where it saves a
# screenshot of the Wine desktop under the build folder and stops again.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-build}
[[ "$BUILD_DIR" = /* ]] || BUILD_DIR="$ROOT/$BUILD_DIR"
export BUILD_DIR

case "${1:-}" in
  kestrovane) exe="$BUILD_DIR/win64/taskmanager/Kestrovane.exe" ;;
  lomvardi) exe="$BUILD_DIR/win64/dictmanager/Lomvardi.exe" ;;
  *) echo "usage: scripts/run.sh kestrovane|lomvardi" >&2; exit 2 ;;
esac
program=$1

bash "$ROOT/scripts/packages.sh"
cmake -S "$ROOT" -B "$BUILD_DIR/win64" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-x86_64.cmake" >/dev/null
cmake --build "$BUILD_DIR/win64" -j "$(nproc)"
if [[ ! -f "$exe" ]]; then
  echo "$program is not built yet: $exe does not exist." >&2
  exit 1
fi

# shellcheck source=scripts/wine-session.sh
source "$ROOT/scripts/wine-session.sh"
trap wine_session_stop EXIT

if [[ -n "${DISPLAY:-}" ]]; then
  wine_session_start "$DISPLAY"
  "$WINE_LOADER" "$exe"
else
  wine_session_start
  "$WINE_LOADER" "$exe" >/dev/null 2>&1 &
  sleep "${SCREENSHOT_DELAY:-5}"
  shot="$BUILD_DIR/$program-screenshot.png"
  import -window root "$shot"
  echo "Screenshot: $shot"
fi
