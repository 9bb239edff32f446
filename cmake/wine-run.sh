#!/bin/sh
# ctest's emulator for the x86_64 Windows tests: the Wine session (prefix,
# display, wineserver) comes from the environment that scripts/test.sh sets.
exec /usr/lib/wine/wine64 "$@"
