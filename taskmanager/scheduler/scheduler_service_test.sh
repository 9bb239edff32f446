#!/usr/bin/env bash
# Runs a test program in a Wine prefix of its own: the shared test session's
# "Schedule" service runs from its first use on and Wine cannot stop it. Each
# phase starts a fresh wineserver for this prefix with the service set up as
# the phase needs, and ends it afterwards.
#   $1  the test program   $2  the prefix folder (created on first use)
#   $3... phases, each "<Start value of the service>:<gtest filter>"
set -uo pipefail
exe=$1
export WINEPREFIX=$2
export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINESERVER=/usr/lib/wine/wineserver64
wine=/usr/lib/wine/wine64
key='HKLM\System\CurrentControlSet\Services\Schedule'

stop_server() {
  "$WINESERVER" -k >/dev/null 2>&1 || true
  "$WINESERVER" -w >/dev/null 2>&1 || true
}
trap stop_server EXIT

# phase <Start value of the service> <gtest filter>
phase() {
  stop_server
  # The first command of a session starts its services, which hold the
  # caller's output: let it be one whose output goes nowhere.
  "$wine" reg add "$key" /v Start /t REG_DWORD /d "$1" /f >/dev/null 2>&1 </dev/null
  # A crash must end the phase, not wait in a dialog.
  "$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
    >/dev/null 2>&1 </dev/null
  stop_server
  "$wine" wineboot >/dev/null 2>&1 </dev/null
  echo "== Schedule Start=$1: $2"
  "$wine" "$exe" --gtest_filter="$2"
}

mkdir -p "$WINEPREFIX"
rc=0
for p in "${@:3}"; do
  phase "${p%%:*}" "${p#*:}" || rc=1
done
exit $rc
