#!/bin/sh
# Test stand-in for eapol_test.exe: cmd.exe starts it like a Windows program.
# It turns the Windows path of -c into a Linux path and runs the real client.
count=$#
while [ "$count" -gt 0 ]; do
    arg=$1
    shift
    case $arg in
    -c*) arg="-c$(/usr/lib/wine/wine64 winepath.exe -u "${arg#-c}" 2>/dev/null)" ;;
    esac
    set -- "$@" "$arg"
    count=$((count - 1))
done
exec /usr/bin/eapol_test "$@"
