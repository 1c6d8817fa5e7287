#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Started on an X server with no session bus named in its environment, the program must start
# no bus of its own: libdbus would otherwise autolaunch dbus-launch and a dbus-daemon for the
# display, which detach from the program and outlive it. Quit must end it with status 0 and
# nothing printed, in the sanitizer build too (whose leak check libdbus's autolaunch trips),
# and no process may be left that carries the marker this test puts into the program's
# environment: whatever it starts inherits it, in whatever session or group it ends up.
# Usage: no_session_bus.sh PROGRAM APP_DRIVER
set -uo pipefail
program=$1 driver=$2
here=$(dirname "$0")
# shellcheck source=../private_session.sh
. "$here/../private_session.sh"
# shellcheck source=../x_server.sh
. "$here/../x_server.sh"
require_tools "xvfb" Xvfb || exit 1
work=$(mktemp -d)
marker=CORVATEL_NO_BUS_TEST=$$-$RANDOM
# The processes, other than this test's own, whose environment holds the marker.
marked() {
    local environ pid
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        [ "$pid" = $$ ] && continue
        { tr "\\0" "\\n" <"$environ"; } 2>/dev/null | grep -qxF "$marker" && echo "$pid"
    done
}
cleanup() {
    local pid
    # Only processes that carry this run's marker: started by the program under test.
    for pid in $(marked); do kill "$pid" 2>/dev/null; done
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work" || exit 1
private_runtime_dir "$work"
# In the sanitizer build the preloaded driver comes before the sanitizer's runtime, which
# must then not insist on being first; the leak check stays on. The driver is preloaded into
# the program alone: in timeout, its sanitizer would check timeout's leaks.
env -u DBUS_SESSION_BUS_ADDRESS -u WAYLAND_DISPLAY -u AT_SPI_BUS_ADDRESS "$marker" \
    QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0:fast_unwind_on_malloc=0" \
    CORVATEL_DRIVE=Command2 timeout 60 env LD_PRELOAD="$driver" "$program" >"$work/out" 2>&1
status=$?
fail=0
if [ $status -ne 0 ] || [ -s "$work/out" ]; then
    echo "FAIL: expected status 0 and nothing printed; got status $status and:" >&2
    cat "$work/out" >&2
    fail=1
fi
left=$(marked)
if [ -n "$left" ]; then
    echo "FAIL: still running after the program ended, started by it:" >&2
    # shellcheck disable=SC2086 # a list of process ids
    ps -o pid,pgid,sid,args -p "$(echo $left | tr ' ' ,)" >&2
    fail=1
fi
[ $fail -eq 0 ] && echo "no session bus: the program started none and ended with status 0"
exit $fail
