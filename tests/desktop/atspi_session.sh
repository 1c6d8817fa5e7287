#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs atspi_test.py the way a screen reader meets Corvatel: on an X server, a D-Bus session
# and an accessibility bus of the test's own, so that nothing of the machine's desktop (if
# any) is touched. Exits 77 (skipped) only when pyatspi or Xvfb is not installed.
# Usage: atspi_session.sh PROGRAM LAYOUT_CPP
set -uo pipefail

python=/usr/bin/python3  # the system's, which has the pyatspi bindings
here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" != --in-session ]; then
    if [ ! -x "$python" ] || ! "$python" -c 'import pyatspi' >/dev/null 2>&1; then
        echo "SKIP: $python cannot import pyatspi (Debian package python3-pyatspi)"
        exit 77
    fi
    if ! command -v Xvfb >/dev/null 2>&1; then
        echo "SKIP: Xvfb is not installed (Debian package xvfb)"
        exit 77
    fi
    for tool in dbus-run-session dbus-send /usr/libexec/at-spi-bus-launcher xdotool import; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "FAIL: $tool is missing (Debian packages dbus, at-spi2-core, xdotool and imagemagick)" >&2
            exit 1
        fi
    done
    exec dbus-run-session -- "$0" --in-session "$@"
fi
shift

# shellcheck source=../x_server.sh
. "$here/../x_server.sh"
work=$(mktemp -d)
bus_pid=
cleanup() {
    for pid in $bus_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

start_xvfb "$work" || exit 1

# The accessibility bus; the registry daemon starts on it when first asked for.
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
bus_pid=$!
# Asking the session bus whether the name is owned does not start a second launcher.
ready=
for _ in $(seq 300); do
    if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'; then
        ready=1
        break
    fi
    kill -0 "$bus_pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$ready" ]; then
    echo "FAIL: the accessibility bus did not come up" >&2
    cat "$work/bus.log" >&2
    exit 1
fi

# Qt registers on the bus only on a real windowing system and when told to.
env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
    "$python" "$here/atspi_test.py" "$@"
