# Sourced by the screenshot scripts: checks that the program is built and
# starts a Wine session of the script's own on a private Xvfb, ended when the
# script exits.
#
#   shots_session_start <program under the build folder> <its name> <shots folder>
#
# Needs ROOT. Reads BUILD_DIR (default: build); sets exe (the program) and
# shots (a folder under the build folder, which holds the session and what
# the script makes), and BUILD_DIR to shots for the session.
shots_session_start() {
  BUILD_DIR=${BUILD_DIR:-build}
  [[ "$BUILD_DIR" = /* ]] || BUILD_DIR="$ROOT/$BUILD_DIR"
  exe="$BUILD_DIR/$1"
  [[ -f "$exe" ]] || { echo "build $2 first: $exe" >&2; exit 1; }
  shots="$BUILD_DIR/$3"
  mkdir -p "$shots"
  export BUILD_DIR="$shots"
  source "$ROOT/scripts/wine-session.sh"
  trap wine_session_stop EXIT
  wine_session_start
}
