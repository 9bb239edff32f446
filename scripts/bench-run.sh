#!/usr/bin/env bash
# Benchmarks a task run under Wine: builds the run benchmark optimised under
# $BUILD_DIR/bench-win64 and runs it in a Wine session of its own. It prints
# the time a run of a child printing many lines at once takes to reach its
# Finished banner against a floor measured in the same session (the same
# command writing the same lines to a file), and the pane's cost per line
# for the first and the last thousand lines.
#
#   BUILD_DIR   build folder (default: build)
#   Arguments are passed on: [lines [rounds [pane lines]]] (default 10000 5 3000;
#   at least 1 round and 2,000 pane lines)
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/bench-session.sh
source "$ROOT/scripts/bench-session.sh"
kestrovane_bench KESTROVANE_RUN_BENCH run_bench "$@"
