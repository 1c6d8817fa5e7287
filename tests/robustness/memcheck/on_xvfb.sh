#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command as the program meets a desktop, on an X server and a D-Bus session of its
# own, so that nothing of the machine's desktop (if any) is touched: Xvfb picks a free display
# itself, the command gets it as DISPLAY with Qt's xcb platform, and the server and the bus
# end with the command, whose status this script returns. Without a session bus of its own,
# D-Bus would start one for the display and leave it running. A missing tool fails: the test
# command installs them (Debian packages xvfb and dbus).
# Usage: on_xvfb.sh COMMAND [ARGUMENT...]
set -uo pipefail

if [ "${1:-}" != --in-session ]; then
    for tool in Xvfb dbus-run-session; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "FAIL: $tool is not installed (Debian packages xvfb and dbus)" >&2
            exit 1
        fi
    done
    exec dbus-run-session -- "$0" --in-session "$@"
fi
shift

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# The number of the display that Xvfb chose arrives on file descriptor 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 300); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "FAIL: Xvfb did not start" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi

DISPLAY=:$(tr -d "[:space:]" <"$work/display")
export DISPLAY
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$@"
