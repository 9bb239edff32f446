# Sourced by the scripts that run Windows programs: one Wine session for a
# whole run. wine_session_start sets up Xvfb (unless told to use an existing
# display), a persistent wineserver and the prefix under the build folder;
# wine_session_stop ends what it started.
#
# Needs BUILD_DIR (absolute).

WINE_LOADER=/usr/lib/wine/wine64
export WINESERVER=/usr/lib/wine/wineserver64
_wine_session_xvfb_pid=""

wine_session_start() {
  local use_display=${1:-}
  export WINEPREFIX="$BUILD_DIR/wineprefix"
  export WINEARCH=win64
  export WINEDEBUG=-all
  # No Mono or Gecko installer prompts in a fresh prefix.
  export WINEDLLOVERRIDES="mscoree,mshtml="

  if [[ -z "$use_display" ]]; then
    local fdfile
    fdfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
    _wine_session_xvfb_pid=$!
    local i
    for i in $(seq 1 100); do
      [[ -s "$fdfile" ]] && break
      sleep 0.05
    done
    export DISPLAY=":$(tr -d '[:space:]' <"$fdfile")"
    rm -f "$fdfile"
  fi

  mkdir -p "$WINEPREFIX"
  "$WINESERVER" -p
  # The first wine command sets up a new prefix and starts its services,
  # which hold on to the caller's pipes: let it be a throwaway one whose
  # output goes nowhere. Plain wineboot, not "wineboot -i": that starts a
  # second services.exe on a running prefix, and the two then fight over
  # starting the Schedule service.
  "$WINE_LOADER" wineboot >/dev/null 2>&1 </dev/null || true

  local browser="$BUILD_DIR/wine-browser.sh"
  cat >"$browser" <<'SCRIPT'
#!/bin/sh
# Stands in for the web browser and mail program: records what was opened.
echo "$*" >>"$(dirname "$0")/wine-browser.log"
SCRIPT
  chmod +x "$browser"

  local reg="$BUILD_DIR/wine-session.reg"
  # Virtual desktop (without it every modal close stalls), no crash dialog
  # (a crash would hang the run), and the browser stand-in.
  printf '%s\r\n' 'REGEDIT4' '' \
    '[HKEY_CURRENT_USER\Software\Wine\Explorer]' '"Desktop"="Default"' '' \
    '[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]' '"Default"="1280x1024"' '' \
    '[HKEY_CURRENT_USER\Software\Wine\WineDbg]' '"ShowCrashDialog"=dword:00000000' '' \
    '[HKEY_CURRENT_USER\Software\Wine\WineBrowser]' \
    "\"Browsers\"=\"$browser\"" "\"Mailers\"=\"$browser\"" '' >"$reg"
  "$WINE_LOADER" regedit /S "$(winepath_w "$reg")" >/dev/null 2>&1 </dev/null
}

winepath_w() {
  "$WINE_LOADER" winepath -w "$1" 2>/dev/null </dev/null
}

wine_session_stop() {
  if [[ -n "${WINEPREFIX:-}" ]]; then
    "$WINESERVER" -k >/dev/null 2>&1 || true
    "$WINESERVER" -w >/dev/null 2>&1 || true
  fi
  if [[ -n "$_wine_session_xvfb_pid" ]]; then
    kill "$_wine_session_xvfb_pid" 2>/dev/null || true
    wait "$_wine_session_xvfb_pid" 2>/dev/null || true
    _wine_session_xvfb_pid=""
  fi
}
