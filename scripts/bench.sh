#!/usr/bin/env bash
# Benchmarks dict_init and dict_clear: builds the benchmark optimised and
# without sanitizers under $BUILD_DIR/bench, generates the dictionary sets and
# prints the figures.
#
# Without arguments it measures two sets, each in a process of its own so that
# each peak memory is its own:
#   large: 200 vendor files of 500 attributes with five values (601,001 lines);
#          goal: at most 8 times the floor, peak memory at most 40 MB
#   small: 10 vendor files of 100 attributes with five values (6,051 lines),
#          the size of a real dictionary; goal: at most 3 times the floor
#
#   BUILD_DIR     build folder (default: build)
#   Arguments are passed on:
#     [folder [vendors [attributes [values [rounds [goal [peak goal]]]]]]]
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-build}
[[ "$BUILD_DIR" = /* ]] || BUILD_DIR="$ROOT/$BUILD_DIR"
OUT="$BUILD_DIR/bench"

cmake -S "$ROOT" -B "$OUT" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSANITIZERS=OFF \
  -DDICTLIB_BENCH=ON >/dev/null
cmake --build "$OUT" --target dict_bench -j 4 >/dev/null
bench="$OUT/dictlib/dict_bench"

if (($# > 0)); then
  exec "$bench" "$@"
fi
echo "== large set"
"$bench" "" 200 500 5 0 8 40
echo
echo "== small set"
"$bench" "" 10 100 5 0 3 0
