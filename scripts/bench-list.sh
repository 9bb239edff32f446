#!/usr/bin/env bash
# Benchmarks the task list under Wine: builds the list benchmark optimised
# under $BUILD_DIR/bench-win64 and runs it in a Wine session of its own. It
# prints the time from the program's start to its filled task list over many
# task files, some with Task Scheduler jobs, against a floor measured in the
# same session (the task files read with the profile API, each job opened
# once).
#
#   BUILD_DIR   build folder (default: build)
#   Arguments are passed on: [tasks [jobs [rounds [churn [run every]]]]]
#   (default 1000 200 5 2000 20; see list_bench.cpp)
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/bench-session.sh
source "$ROOT/scripts/bench-session.sh"
kestrovane_bench KESTROVANE_LIST_BENCH list_bench "$@"
