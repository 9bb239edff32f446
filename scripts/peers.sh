#!/usr/bin/env bash
# The real peers of the task-file tests: hostapd as a standalone RADIUS server
# with its integrated EAP server on 127.0.0.1, with a CA, server and client
# certificates made here by openssl.
#
#   bash scripts/peers.sh start   writes ${BUILD_DIR:-build}/peers/ and starts hostapd
#   bash scripts/peers.sh stop    stops the hostapd this script started
#
# The tests read peers.txt in that folder (port, shared secret, certificate
# paths, client key password). The users below are the tests' own: keep the
# two lists in step (taskmanager/uTaskPeers_test.cpp).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-build}
[[ "$BUILD_DIR" = /* ]] || BUILD_DIR="$ROOT/$BUILD_DIR"
DIR="$BUILD_DIR/peers"
HOSTAPD=/usr/sbin/hostapd

# The shared secret carries characters that cmd.exe would expand or act on
# unless the command file writes them right.
SECRET='k%PATH%&x^y!'
# A second client address whose secret ends in a backslash, which must not
# turn into an escaped quotation mark on the client's command line.
CLIENT2=127.0.0.2
SECRET2='tail\\'
KEY_PASSWORD='key pass'
# A client key password outside ASCII, in UTF-8 as the client reads it: for a
# PEM key and for a PKCS#12 file.
KEY_PASSWORD_UTF8=$'cl\xc3\xa9'

hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n'; }

make_certs() {
  local d=$DIR
  openssl req -x509 -newkey rsa:2048 -nodes -keyout "$d/ca.key" -out "$d/ca.pem" -days 2 \
    -subj "/CN=Kestrovane Test CA" >/dev/null 2>&1
  openssl req -newkey rsa:2048 -nodes -keyout "$d/server.key" -out "$d/server.csr" \
    -subj "/CN=radius.test" >/dev/null 2>&1
  openssl x509 -req -in "$d/server.csr" -CA "$d/ca.pem" -CAkey "$d/ca.key" -CAcreateserial \
    -out "$d/server.pem" -days 2 >/dev/null 2>&1
  openssl req -newkey rsa:2048 -keyout "$d/client.key" -passout "pass:$KEY_PASSWORD" \
    -out "$d/client.csr" -subj "/CN=tls-user" >/dev/null 2>&1
  openssl x509 -req -in "$d/client.csr" -CA "$d/ca.pem" -CAkey "$d/ca.key" -CAcreateserial \
    -out "$d/client.pem" -days 2 >/dev/null 2>&1
  openssl req -newkey rsa:2048 -keyout "$d/client-utf8.key" -passout "pass:$KEY_PASSWORD_UTF8" \
    -out "$d/client-utf8.csr" -subj "/CN=tls-user" >/dev/null 2>&1
  openssl x509 -req -in "$d/client-utf8.csr" -CA "$d/ca.pem" -CAkey "$d/ca.key" -CAcreateserial \
    -out "$d/client-utf8.pem" -days 2 >/dev/null 2>&1
  openssl pkcs12 -export -in "$d/client-utf8.pem" -inkey "$d/client-utf8.key" \
    -passin "pass:$KEY_PASSWORD_UTF8" -passout "pass:$KEY_PASSWORD_UTF8" \
    -out "$d/client-utf8.p12" >/dev/null 2>&1
}

# Phase-1 and phase-2 users; passwords in hostapd's hex form, so that any
# byte can stand in them.
write_users() {
  local utf8 ; utf8=$(printf 'p\xc3\xa4ssw\xc3\xb6rd' | od -An -tx1 | tr -d ' \n')
  {
    echo '"peap-user" PEAP'
    echo '"quote-user" PEAP'
    echo '"percent-user" PEAP'
    echo '"utf8-user" PEAP'
    printf '"j\xc3\xbcrgen" PEAP\n'
    printf '"\xc3\xa4non" PEAP\n'
    echo '"hash-user" PEAP'
    echo '"ttls-pap" TTLS'
    echo '"ttls-mschapv2" TTLS'
    echo '"ttls-eap" TTLS'
    echo '"tls-user" TLS'
    echo "\"md5-user\" MD5 $(hex 'md5 pass')"
    echo "\"peap-user\" MSCHAPV2 $(hex 'peap pass') [2]"
    echo "\"quote-user\" MSCHAPV2 $(hex 'pa"ss#word') [2]"
    echo "\"percent-user\" MSCHAPV2 $(hex '100%PATH%done') [2]"
    echo "\"utf8-user\" MSCHAPV2 $utf8 [2]"
    printf '"j\xc3\xbcrgen" MSCHAPV2 %s [2]\n' "$(hex 'utf8 id pass')"
    echo "\"hash-user\" MSCHAPV2 $(hex 'password') [2]"
    echo "\"ttls-pap\" TTLS-PAP $(hex 'pap pass') [2]"
    echo "\"ttls-mschapv2\" TTLS-MSCHAPV2 $(hex 'mschap pass') [2]"
    echo "\"ttls-eap\" MSCHAPV2 $(hex 'eap pass') [2]"
  } >"$DIR/eap_users"
}

start() {
  stop >/dev/null 2>&1 || true
  rm -rf "$DIR"
  mkdir -p "$DIR"
  make_certs
  write_users
  printf '127.0.0.1/32 %s\n%s/32 %s\n' "$SECRET" "$CLIENT2" "$SECRET2" >"$DIR/radius_clients"
  local port
  for port in $(seq 18121 18160); do
    cat >"$DIR/hostapd.conf" <<CONF
driver=none
interface=kestrovane-test
logger_stdout=-1
logger_stdout_level=2
radius_server_clients=$DIR/radius_clients
radius_server_auth_port=$port
eap_server=1
eap_user_file=$DIR/eap_users
ca_cert=$DIR/ca.pem
server_cert=$DIR/server.pem
private_key=$DIR/server.key
CONF
    "$HOSTAPD" "$DIR/hostapd.conf" >"$DIR/hostapd.log" 2>&1 &
    echo $! >"$DIR/hostapd.pid"
    local i
    for i in $(seq 1 100); do
      kill -0 "$(cat "$DIR/hostapd.pid")" 2>/dev/null || break # port taken: try the next
      if grep -q AP-ENABLED "$DIR/hostapd.log"; then
        {
          echo "port=$port"
          echo "secret=$SECRET"
          echo "client2=$CLIENT2"
          echo "secret2=$SECRET2"
          echo "ca_cert=$DIR/ca.pem"
          echo "client_cert=$DIR/client.pem"
          echo "private_key=$DIR/client.key"
          echo "private_key_passwd=$KEY_PASSWORD"
          echo "client_cert_utf8=$DIR/client-utf8.pem"
          echo "private_key_utf8=$DIR/client-utf8.key"
          echo "pkcs12_utf8=$DIR/client-utf8.p12"
        } >"$DIR/peers.txt"
        echo "hostapd RADIUS server on 127.0.0.1:$port ($DIR)"
        return 0
      fi
      sleep 0.05
    done
    # Not ready in time: end it before trying the next port, or it lives on.
    kill "$(cat "$DIR/hostapd.pid")" 2>/dev/null || true
    wait "$(cat "$DIR/hostapd.pid")" 2>/dev/null || true
    rm -f "$DIR/hostapd.pid"
  done
  echo "hostapd did not start; see $DIR/hostapd.log" >&2
  return 1
}

stop() {
  local pidfile="$DIR/hostapd.pid"
  [[ -f "$pidfile" ]] || return 0
  local pid; pid=$(cat "$pidfile")
  # Only the hostapd this script started: the pid must still be that program.
  if [[ "$(readlink "/proc/$pid/exe" 2>/dev/null)" == "$HOSTAPD" ]]; then
    kill "$pid" 2>/dev/null || true
    local i
    for i in $(seq 1 40); do # until it has let go of its port
      [[ "$(readlink "/proc/$pid/exe" 2>/dev/null)" == "$HOSTAPD" ]] || break
      sleep 0.05
    done
  fi
  rm -f "$pidfile" "$DIR/peers.txt"
}

case "${1:-}" in
start) start ;;
stop) stop ;;
*)
  echo "usage: $0 start|stop" >&2
  exit 2
  ;;
esac
