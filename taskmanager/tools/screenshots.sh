#!/usr/bin/env bash
# Makes docs/kestrovane-main.png: Kestrovane under Wine on a private Xvfb with
# a few tasks, one of them just run for real (the Run button) against the
# hostapd RADIUS server of scripts/peers.sh, through the eapol_test.exe
# stand-in, its log shown in the Log View; then docs/kestrovane-run.png: the
# same task run again, its page of the log pane showing the run's output
# live. The end of a run empties that page, and the stand-in hands on its
# output only when eapol_test ends, so for that picture the task's command
# file keeps the run open after eapol_test with the test child that waits
# (run_child.exe hang) until Stop ends the run.
#   BUILD_DIR  build folder holding win64/taskmanager/Kestrovane.exe, main_shots.exe
#              and the eapol_test.exe and run_child.exe stand-ins beside them (a
#              full build; default: build)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD_DIR=${BUILD_DIR:-build}
[[ "$BUILD_DIR" = /* ]] || BUILD_DIR="$ROOT/$BUILD_DIR"
bin="$BUILD_DIR/win64/taskmanager"
exe="$bin/Kestrovane.exe"
for f in Kestrovane.exe main_shots.exe eapol_test.exe eapol_test_run.sh run_child.exe; do
  [[ -f "$bin/$f" ]] || { echo "build everything first (cmake --build): no $bin/$f" >&2; exit 1; }
done
shots="$BUILD_DIR/kestrovane-shots"
mkdir -p "$shots"

# A session and RADIUS server of its own, with a desktop a little larger than
# the window.
export BUILD_DIR="$shots"
source "$ROOT/scripts/wine-session.sh"
stop_all() {
  bash "$ROOT/scripts/peers.sh" stop || true
  wine_session_stop
}
trap stop_all EXIT
wine_session_start
bash "$ROOT/scripts/peers.sh" start
shared_secret=$(sed -n 's/^secret=//p' "$shots/peers/peers.txt")

# The tasks, as the wizard saves them, in a work folder of this run's alone.
work="$WINEPREFIX/drive_c/ProgramData/Kestrovane"
rm -rf "$work/Tasks" "$work/Log"
"$WINE_LOADER" "$bin/main_shots.exe" "$shots/peers" </dev/null

"$WINE_LOADER" explorer /desktop=Shots,1000x600 "$exe" >/dev/null 2>&1 </dev/null &
wid=""
for _ in $(seq 1 100); do
  wid=$(xdotool search --name '^Kestrovane$' 2>/dev/null | head -1) && [[ -n "$wid" ]] && break
  sleep 0.1
done
[[ -n "$wid" ]] || { echo "Kestrovane's window did not show" >&2; exit 1; }
sleep 1
# The first row, then Run on the tool bar, as a user would (points within
# the window: xdotool's window position is off inside Wine's desktop).
xdotool mousemove --window "$wid" 60 120 click 1
sleep 0.5
xdotool mousemove --window "$wid" 82 66 click 1
log="$work/Log/10427.txt"
for _ in $(seq 1 300); do
  grep -q '\] Finished-' "$log" 2>/dev/null && break
  sleep 0.1
done
if ! grep -q '\] Finished-' "$log"; then
  import -window root "$shots/desktop.png"
  echo "the run did not finish: $log (see $shots/desktop.png)" >&2
  exit 1
fi
grep -qx $'SUCCESS\r' "$log" || { echo "the run did not succeed: $log" >&2; exit 1; }
# Nothing secret may show: neither the password main_shots.exe gives the
# task nor the shared secret.
no_secret_in_log() {
  local secret
  for secret in "peap pass" "$shared_secret"; do
    if grep -qF -- "$secret" "$log"; then
      echo "a secret shows in $log" >&2
      exit 1
    fi
  done
}
no_secret_in_log
crop=${SHOT_CROP:-806x480+97+58}
xdotool mousemove --window "$wid" 500 200 # off the tool bar and its hint
sleep 1
import -window root "$shots/desktop.png"
import -window root -crop "$crop" +repage "$ROOT/docs/kestrovane-main.png"
echo "docs/kestrovane-main.png"

# The same task again, held open after eapol_test's output (see above).
child=$("$WINE_LOADER" winepath -w "$bin/run_child.exe" 2>/dev/null </dev/null)
printf ' & "%s" hang' "$child" >>"$work/Tasks/10427.cmd"
# This session's waiting child, once eapol_test has ended and its output is
# on its way to the pane.
session_child() {
  local pid
  for pid in $(pgrep -f 'run_child\.exe" hang|run_child\.exe hang'); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" && return 0
  done
  return 1
}
xdotool mousemove --window "$wid" 82 66 click 1 # Run, the row still selected
for _ in $(seq 1 300); do
  session_child && break
  sleep 0.1
done
if ! session_child; then
  import -window root "$shots/desktop.png"
  echo "the second run did not get past eapol_test (see $shots/desktop.png)" >&2
  exit 1
fi
xdotool mousemove --window "$wid" 500 200
sleep 2
import -window root -crop "$crop" +repage "$ROOT/docs/kestrovane-run.png"
echo "docs/kestrovane-run.png"
xdotool mousemove --window "$wid" 140 66 click 1 # Stop
for _ in $(seq 1 300); do
  [[ $(grep -c '\] Finished-' "$log") -ge 2 ]] && break
  sleep 0.1
done
[[ $(grep -c '\] Finished-' "$log") -ge 2 ]] || { echo "Stop did not end the run: $log" >&2; exit 1; }
no_secret_in_log
