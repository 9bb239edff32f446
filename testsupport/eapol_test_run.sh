#!/bin/sh
# Runs Debian's eapol_test for the test stand-in eapol_test.exe: output and
# exit code go to files the stand-in waits for ($1 and $1.rc).
out=$1
shift
/usr/bin/eapol_test "$@" >"$out" 2>&1
echo $? >"$out.rc.tmp"
mv "$out.rc.tmp" "$out.rc"
