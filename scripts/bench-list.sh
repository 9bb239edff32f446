#!/usr/bin/env bash
# Benchmarks the task list under Wine: builds the list benchmark optimised
# under $BUILD_DIR/bench-win64 and runs it in a Wine session of its own. It
# prints the time from the program's start to its filled task list over many
# task files, some with Task Scheduler jobs, against a floor measured in the
# same session (the task files read with the profile API, each job opened
# once).
#
#   BUILD_DIR   build folder (default: build)
#   Arguments are passed on: [tasks [jobs [rounds]]] (default 1000 200 5)
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-build}
[[ "$BUILD_DIR" = /* ]] || BUILD_DIR="$ROOT/$BUILD_DIR"
export BUILD_DIR
OUT="$BUILD_DIR/bench-win64"

cmake -S "$ROOT" -B "$OUT" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DKESTROVANE_LIST_BENCH=ON >/dev/null
cmake --build "$OUT" --target list_bench -j "${JOBS:-4}"

# shellcheck source=scripts/wine-session.sh
source "$ROOT/scripts/wine-session.sh"
trap wine_session_stop EXIT
wine_session_start
"$WINE_LOADER" "$OUT/taskmanager/list_bench.exe" "$@" </dev/null
