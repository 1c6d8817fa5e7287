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

# shellcheck source=../../x_server.sh
. "$(dirname "$0")/../../x_server.sh"
work=$(mktemp -d)
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work" || exit 1
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$@"
