#!/usr/bin/env bash
# Benchmarks a task run under Wine: builds the run benchmark optimised under
# $BUILD_DIR/bench-win64 and runs it in a Wine session of its own. It prints
# the time a run of a child printing many lines at once takes to reach its
# Finished banner against a floor measured in the same session (the same
# command writing the same lines to a file), and the pane's cost per line
# for the first and the last thousand lines.
#
#   BUILD_DIR   build folder (default: build)
#   Arguments are passed on: [lines [rounds [pane lines]]] (default 10000 5 3000)
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-build}
[[ "$BUILD_DIR" = /* ]] || BUILD_DIR="$ROOT/$BUILD_DIR"
export BUILD_DIR
OUT="$BUILD_DIR/bench-win64"

cmake -S "$ROOT" -B "$OUT" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DKESTROVANE_RUN_BENCH=ON >/dev/null
cmake --build "$OUT" --target run_bench -j "${JOBS:-4}"

# shellcheck source=scripts/wine-session.sh
source "$ROOT/scripts/wine-session.sh"
trap wine_session_stop EXIT
wine_session_start
"$WINE_LOADER" "$OUT/taskmanager/run_bench.exe" "$@" </dev/null
