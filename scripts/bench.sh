#!/usr/bin/env bash
# Benchmarks dict_init: builds the benchmark optimised and without sanitizers
# under $BUILD_DIR/bench, generates the dictionary set and prints the figures.
#
#   BUILD_DIR     build folder (default: build)
#   Arguments are passed on: [folder [vendors [attributes [values [rounds]]]]]
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-build}
[[ "$BUILD_DIR" = /* ]] || BUILD_DIR="$ROOT/$BUILD_DIR"
OUT="$BUILD_DIR/bench"

cmake -S "$ROOT" -B "$OUT" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDICTLIB_BENCH=ON >/dev/null
cmake --build "$OUT" --target dict_bench -j 4
"$OUT/dictlib/dict_bench" "$@"
