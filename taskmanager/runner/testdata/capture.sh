#!/usr/bin/env bash
# Makes the captures of methods/ again: Debian's eapol_test (package
# eapoltest) against a hostapd RADIUS server started here, for every outer
# method the wizard offers and every inner method of its PEAP and TTLS lists,
# once for each password of the table below. Where hostapd does not serve a
# method (OTP, LEAP, SIM, AKA), the capture is what the client prints up to
# the refusal.
#
#   bash taskmanager/runner/testdata/capture.sh [folder for the peers] [case...]
#
# With case names (the first field of CASES), only those cases are captured.
#
# The configuration files are written as the program writes them: values in
# quotation marks, or in hex when they hold a byte outside printable ASCII or
# a quotation mark. Each capture keeps the run's lines but those of the TLS
# library (lines starting "OpenSSL:", "SSL:", "TLS:" or "X509:"): only the
# handshake prints them, and they make a quarter of a run.
set -euo pipefail

HERE=$(cd "$(dirname "$0")" && pwd)
OUT="$HERE/methods"
WORK=${1:-$(mktemp -d)}
ONLY=" ${*:2} "
HOSTAPD=/usr/sbin/hostapd
SECRET='k%PATH%&x^y!'
mkdir -p "$WORK" "$OUT"

hex() { printf '%s' "$1" | od -An -v -tx1 | tr -d ' \n'; }

# A configuration value as the program writes it.
conf_value() {
  if LC_ALL=C grep -q '^[ -!#-~]*$' <<<"$1"; then printf '"%s"' "$1"; else hex "$1"; fi
}

# The passwords: name, password, identity ("=" for the password itself).
# hostapd cannot name a phase 2 user whose identity holds a quotation mark,
# so the tunnelled methods of the last case end in a refusal in phase 2.
long300() {
  local a='abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_.!' i s=''
  for ((i = 0; i < 300; i++)); do s+=${a:$(((i * 7 + 3) % ${#a})):1}; done
  printf '%s' "$s"
}
CASES=(
  "one-a|a|lab1-user"
  "one-1|1|lab1-user"
  "four|Qz7j|lab1-user"
  "five|Kv9px|lab1-user"
  "long|$(long300)|lab1-user"
  "awkward|$(printf '\xc3\xa9"\\')|lab1-user"
  "identity|$(printf 'M\xc3\xa9 "\\7')|="
  "identity-1|1|="
  "identity-4|Qz7j|="
)

# The methods: file name, eap=, phase2= (empty for none), hostapd's phase 1
# and phase 2 methods for the user (phase 2 empty: none).
METHODS=(
  "md5|MD5||MD5|"
  "mschapv2|MSCHAPV2||MSCHAPV2|"
  "otp|OTP||GTC|"
  "gtc|GTC||GTC|"
  "tls|TLS||TLS|"
  "leap|LEAP||MD5|"
  "peap-md5|PEAP|auth=MD5|PEAP|MD5"
  "peap-tls|PEAP|auth=TLS|PEAP|TLS"
  "peap-mschapv2|PEAP|auth=MSCHAPV2|PEAP|MSCHAPV2"
  "peap-gtc|PEAP|auth=GTC|PEAP|GTC"
  "peap-otp|PEAP|auth=OTP|PEAP|GTC"
  "peap-sim|PEAP|auth=SIM|PEAP|MSCHAPV2"
  "peap-aka|PEAP|auth=AKA|PEAP|MSCHAPV2"
  "ttls-pap|TTLS|auth=PAP|TTLS|TTLS-PAP"
  "ttls-chap|TTLS|auth=CHAP|TTLS|TTLS-CHAP"
  "ttls-mschap|TTLS|auth=MSCHAP|TTLS|TTLS-MSCHAP"
  "ttls-mschapv2|TTLS|auth=MSCHAPV2|TTLS|TTLS-MSCHAPV2"
  "ttls-eap-md5|TTLS|autheap=MD5|TTLS|MD5"
  "ttls-eap-tls|TTLS|autheap=TLS|TTLS|TLS"
  "ttls-eap-mschapv2|TTLS|autheap=MSCHAPV2|TTLS|MSCHAPV2"
  "ttls-eap-gtc|TTLS|autheap=GTC|TTLS|GTC"
  "ttls-eap-otp|TTLS|autheap=OTP|TTLS|GTC"
  "ttls-eap-sim|TTLS|autheap=SIM|TTLS|MSCHAPV2"
  "ttls-eap-aka|TTLS|autheap=AKA|TTLS|MSCHAPV2"
)

# The certificates of the tests' peers (scripts/peers.sh) and their client
# key's password; their hostapd is stopped again at once, as the captures
# need users of their own.
CERTS="$WORK/peers"
make_certs() {
  BUILD_DIR="$WORK" bash "$HERE/../../../scripts/peers.sh" start >/dev/null
  KEY_PASSWORD=$(sed -n 's/^private_key_passwd=//p' "$CERTS/peers.txt")
  BUILD_DIR="$WORK" bash "$HERE/../../../scripts/peers.sh" stop
}

# hostapd's user entry. hostapd reads an identity only between quotation
# marks, with no escapes: one that holds a quotation mark is matched by the
# wildcard. A password goes in quotation marks too where it can, as hostapd
# takes at most 128 bytes in hex.
user_line() { # identity method password [2]
  local line='*'
  [[ "$1" == *'"'* ]] || line="\"$1\""
  line+=" $2"
  [[ "$2" == PEAP || "$2" == TTLS || "$2" == TLS ]] || line+=" $(conf_value "$3")"
  [[ -z "${4:-}" ]] || line+=" [2]"
  echo "$line"
}

HOSTAPD_PID=
stop_hostapd() {
  [[ -n "$HOSTAPD_PID" ]] || return 0
  kill "$HOSTAPD_PID" 2>/dev/null || true
  wait "$HOSTAPD_PID" 2>/dev/null || true
  HOSTAPD_PID=
}
trap stop_hostapd EXIT

PORT=
start_hostapd() {
  local port i
  printf '127.0.0.1/32 %s\n' "$SECRET" >"$WORK/radius_clients"
  for port in $(seq 18221 18260); do
    cat >"$WORK/hostapd.conf" <<CONF
driver=none
interface=kestrovane-capture
logger_stdout=-1
logger_stdout_level=2
radius_server_clients=$WORK/radius_clients
radius_server_auth_port=$port
eap_server=1
eap_user_file=$WORK/eap_users
ca_cert=$CERTS/ca.pem
server_cert=$CERTS/server.pem
private_key=$CERTS/server.key
CONF
    "$HOSTAPD" "$WORK/hostapd.conf" >"$WORK/hostapd.log" 2>&1 &
    HOSTAPD_PID=$!
    for i in $(seq 1 100); do
      kill -0 "$HOSTAPD_PID" 2>/dev/null || break
      if grep -q AP-ENABLED "$WORK/hostapd.log"; then
        PORT=$port
        return 0
      fi
      sleep 0.05
    done
    stop_hostapd
  done
  echo "hostapd did not start; see $WORK/hostapd.log" >&2
  return 1
}

# The lines the TLS handshake alone prints, dropped from the captures.
trim() {
  grep -v -E '^(OpenSSL|SSL|TLS|X509):' || true
}

make_certs
for c in "${CASES[@]}"; do
  IFS='|' read -r name password identity <<<"$c"
  [[ "$identity" != "=" ]] || identity=$password
  [[ "$ONLY" == "  " || "$ONLY" == *" $name "* ]] || continue
  for m in "${METHODS[@]}"; do
    IFS='|' read -r file eap phase2 outer inner <<<"$m"
    {
      user_line "$identity" "$outer" "$password"
      [[ -z "$inner" ]] || user_line "$identity" "$inner" "$password" 2
    } >"$WORK/eap_users"
    start_hostapd
    {
      echo "network={"
      echo "ssid=\"lab\""
      echo "key_mgmt=WPA-EAP"
      echo "eap=$eap"
      echo "identity=$(conf_value "$identity")"
      echo "password=$(conf_value "$password")"
      echo "ca_cert=\"$CERTS/ca.pem\""
      if [[ "$eap" == TLS ]]; then
        echo "client_cert=\"$CERTS/client.pem\""
        echo "private_key=\"$CERTS/client.key\""
        echo "private_key_passwd=\"$KEY_PASSWORD\""
      fi
      [[ -z "$phase2" ]] || echo "phase2=\"$phase2\""
      if [[ "$phase2" == *=TLS ]]; then
        echo "client_cert2=\"$CERTS/client.pem\""
        echo "private_key2=\"$CERTS/client.key\""
        echo "private_key2_passwd=\"$KEY_PASSWORD\""
      fi
      echo "}"
    } >"$WORK/$file.conf"
    (cd "$WORK" && eapol_test -c "$file.conf" -a127.0.0.1 -p"$PORT" -s"$SECRET" -t5 \
      -C"CONNECT 11Mbps 802.11b" -M02:00:00:00:00:01 2>&1 || true) | trim >"$OUT/$name-$file.txt"
    stop_hostapd
    echo "$name-$file: $(tail -n1 "$OUT/$name-$file.txt") ($(wc -l <"$OUT/$name-$file.txt") lines)"
  done
done
