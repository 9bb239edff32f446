#!/usr/bin/env bash
# Installs with apt-get the Debian packages the build, the tests and the
# screenshot scripts (xdotool, ImageMagick) need, when any is missing. Safe to
# run again: a machine that has everything is left alone.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ clang libclang-rt-14-dev googletest
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
  wine wine64 fonts-wine fonts-liberation xvfb xauth x11-utils imagemagick xdotool
  eapoltest hostapd openssl
)

missing=()
for p in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # With recommends: Wine needs its fonts and the X libraries it recommends to
  # draw windows as it does on the machines the tests were measured on.
  apt-get install -y -qq "${missing[@]}" >/dev/null
fi
