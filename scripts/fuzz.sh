#!/usr/bin/env bash
# Fuzzes dict_init: builds the libFuzzer target with clang under
# $BUILD_DIR/fuzz and runs it for FUZZ_SECONDS (default 60) on a scratch copy
# of the seed corpus. Exits non-zero on any crash, leak or sanitizer report.
#
#   BUILD_DIR     build folder (default: build)
#   FUZZ_SECONDS  how long to fuzz (default: 60)
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-build}
[[ "$BUILD_DIR" = /* ]] || BUILD_DIR="$ROOT/$BUILD_DIR"
FUZZ_SECONDS=${FUZZ_SECONDS:-60}
OUT="$BUILD_DIR/fuzz"

cmake -S "$ROOT" -B "$OUT" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DSANITIZERS=ON -DDICTLIB_FUZZ=ON >/dev/null
cmake --build "$OUT" --target dict_fuzz -j 4

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/corpus" "$OUT/artifacts"
cp "$ROOT"/dictlib/fuzz/corpus/* "$scratch/corpus/"

echo "fuzzing dict_init for $FUZZ_SECONDS s (crash inputs go to $OUT/artifacts)"
log="$OUT/fuzz.log"
status=0
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  "$OUT/dictlib/dict_fuzz" -max_total_time="$FUZZ_SECONDS" -max_len=8192 -timeout=20 \
  -rss_limit_mb=2048 -print_final_stats=1 -dict="$ROOT/dictlib/fuzz/keywords.dict" \
  -artifact_prefix="$OUT/artifacts/" "$scratch/corpus" >"$log" 2>&1 || status=$?
if ((status != 0)); then
  tail -n 80 "$log"
  echo "fuzz dict_init: FAILED (exit $status), full log in $log"
  exit "$status"
fi
grep -E '^(Done|stat::)' "$log" || true
echo "fuzz dict_init: no crash, leak or sanitizer report in $FUZZ_SECONDS s"
