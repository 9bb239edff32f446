#!/usr/bin/env bash
# ctest's emulator for the x86_64 Windows tests: the Wine session (prefix,
# display, wineserver) comes from the environment that scripts/test.sh sets.
#
# On a loaded machine Wine now and then ends a program before its main()
# without a word (seen once in a full run: a test program gone after 0.2 s
# with no output at all, passing on every rerun). A test program always
# writes to standard output before its first test, so a failure with nothing
# written is a start that never happened: it is started once more, and the
# log says so. A failure after any output is reported as it is, and so is a
# crash, which Wine's debugger ends with exit code 0.
out=$(mktemp) || exit 1
trap 'rm -f "$out"' EXIT
for attempt in 1 2; do
  /usr/lib/wine/wine64 "$@" | tee "$out"
  rc=${PIPESTATUS[0]}
  # Wine's debugger reports a crash on standard output and then ends the
  # program with exit code 0: a crash is a failure all the same.
  if ((rc == 0)) && grep -q '^Unhandled exception: ' "$out"; then
    echo "wine-run.sh: $1 crashed (Wine's report above)" >&2
    rc=1
  fi
  if ((rc != 0 && attempt == 1)) && [[ ! -s "$out" ]]; then
    echo "wine-run.sh: $1 ended with $rc before writing anything; starting it once more" >&2
    continue
  fi
  exit "$rc"
done
