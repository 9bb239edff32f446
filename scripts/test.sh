#!/usr/bin/env bash
# The test command. Installs what is missing, builds the native, Windows
# x86_64 and Windows i686 configurations, runs the native tests (sanitizers
# on), the fuzzer for a bounded time, then the Windows tests inside one Wine
# session. Exits non-zero on any failure.
#
#   BUILD_DIR    build folder (default: build)
#   TEST_FILTER  only tests whose names match this regular expression
#   FUZZ_SECONDS how long the fuzzer runs (default 60; 0 skips it)
#   JOBS         parallel build and native test jobs (default: the CPU count)
set -uo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
BUILD_DIR=${BUILD_DIR:-build}
[[ "$BUILD_DIR" = /* ]] || BUILD_DIR="$ROOT/$BUILD_DIR"
export BUILD_DIR
JOBS=${JOBS:-$(nproc)}
CTEST_TIMEOUT=${CTEST_TIMEOUT:-120}
filter=()
[[ -n "${TEST_FILTER:-}" ]] && filter=(-R "$TEST_FILTER")

failed=()
step() { # step <name> <command...>: runs it, remembers a failure, goes on
  local name=$1
  shift
  echo "==> $name"
  local t0=$SECONDS
  if "$@"; then
    echo "==> $name: ok ($((SECONDS - t0)) s)"
  else
    echo "==> $name: FAILED ($((SECONDS - t0)) s)"
    failed+=("$name")
    return 1
  fi
}

configure_and_build() { # <dir> [cmake args...]
  local dir=$1
  shift
  cmake -S "$ROOT" -B "$BUILD_DIR/$dir" -G Ninja "$@" >/dev/null &&
    cmake --build "$BUILD_DIR/$dir" -j "$JOBS"
}

bash "$ROOT/scripts/packages.sh" || { echo "package installation failed"; exit 1; }

# The tested builds are debug builds; the shipped one is a stripped release.
step "build native" configure_and_build native -DCMAKE_BUILD_TYPE=Debug -DSANITIZERS=ON
step "build win64" configure_and_build win64 -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Debug
step "build win32 (i686, shipped)" configure_and_build win32 \
  -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE=Release

step "native tests" ctest --test-dir "$BUILD_DIR/native" --output-on-failure -j "$JOBS" \
  --timeout "$CTEST_TIMEOUT" "${filter[@]}"

if [[ "${FUZZ_SECONDS:-60}" != 0 && -z "${TEST_FILTER:-}" ]]; then
  step "fuzz dict_init" bash "$ROOT/scripts/fuzz.sh"
fi

# shellcheck source=scripts/wine-session.sh
source "$ROOT/scripts/wine-session.sh"
peers_started=0
cleanup() {
  if ((peers_started)); then bash "$ROOT/scripts/peers.sh" stop || true; fi
  wine_session_stop
}
trap cleanup EXIT

step "start Wine session" wine_session_start
step "start test peers (hostapd RADIUS server)" bash "$ROOT/scripts/peers.sh" start && peers_started=1
# One at a time: the Windows tests share the desktop, the Task Scheduler and
# the common application data folder.
step "Windows tests under Wine" ctest --test-dir "$BUILD_DIR/win64" --output-on-failure \
  --timeout "$CTEST_TIMEOUT" "${filter[@]}"

echo
echo "Shipped 32-bit programs: $(cd "$BUILD_DIR/win32" 2>/dev/null &&
  find . \( -name Lomvardi.exe -o -name Kestrovane.exe \) -printf '%p (%s bytes)\n' | sort | tr '\n' ' ')"
if ((${#failed[@]})); then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
echo "All steps passed."
