# Sourced by the Kestrovane benchmark scripts: builds one benchmark program
# optimised under $BUILD_DIR/bench-win64 and runs it in a Wine session of its
# own, ended when the script exits.
#
#   kestrovane_bench <CMake option that builds it> <its target> [arguments...]
#
# Needs ROOT. Reads BUILD_DIR (default: build) and JOBS (default 4).
kestrovane_bench() {
  local option=$1 target=$2
  shift 2
  BUILD_DIR=${BUILD_DIR:-build}
  [[ "$BUILD_DIR" = /* ]] || BUILD_DIR="$ROOT/$BUILD_DIR"
  export BUILD_DIR
  local out="$BUILD_DIR/bench-win64"
  cmake -S "$ROOT" -B "$out" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release "-D$option=ON" >/dev/null
  cmake --build "$out" --target "$target" -j "${JOBS:-4}"

  # shellcheck source=scripts/wine-session.sh
  source "$ROOT/scripts/wine-session.sh"
  trap wine_session_stop EXIT
  wine_session_start
  "$WINE_LOADER" "$out/taskmanager/$target.exe" "$@" </dev/null
}
