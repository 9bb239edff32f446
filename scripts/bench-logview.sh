#!/usr/bin/env bash
# Benchmarks the Log View under Wine: builds the Log View benchmark optimised
# under $BUILD_DIR/bench-win64 and runs it in a Wine session of its own. It
# prints the load of 1, 4 and 10 MB logs against a floor measured in the same
# session (the file read plus a bare rich edit's load of the same bytes), the
# window's longest unanswered stretch during each load and while Down is
# pressed over four rows of such logs, and the process's peak memory (a few
# GB under Wine).
#
#   BUILD_DIR   build folder (default: build)
#   Arguments are passed on: [rounds [MB for the keys' rows]] (default 1 8)
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/bench-session.sh
source "$ROOT/scripts/bench-session.sh"
kestrovane_bench KESTROVANE_LOGVIEW_BENCH logview_bench "$@"
