#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs atspi_test.py the way a screen reader meets Corvatel: on an X server, a D-Bus session
# and an accessibility bus of the test's own, so that nothing of the machine's desktop (if
# any) is touched. Exits 77 (skipped) only when pyatspi or Xvfb is not installed.
# Usage: atspi_session.sh PROGRAM FORM_FACTS
set -uo pipefail

python=/usr/bin/python3 # the system's, which has the pyatspi bindings
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../private_session.sh
. "$here/../private_session.sh"

if [ "${1:-}" != --in-session ]; then
    if [ ! -x "$python" ] || ! "$python" -c 'import pyatspi' >/dev/null 2>&1; then
        echo "SKIP: $python cannot import pyatspi (Debian package python3-pyatspi)"
        exit 77
    fi
    if ! command -v Xvfb >/dev/null 2>&1; then
        echo "SKIP: Xvfb is not installed (Debian package xvfb)"
        exit 77
    fi
    require_tools "dbus, at-spi2-core, xdotool and imagemagick" dbus-send \
        /usr/libexec/at-spi-bus-launcher xdotool import || exit 1
fi
private_session "$0" "$@"
shift

# shellcheck source=../x_server.sh
. "$here/../x_server.sh"
work=$(mktemp -d)
cleanup() {
    for pid in $bus_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT

private_runtime_dir "$work"
start_xvfb "$work" || exit 1
start_accessibility_bus "$work" || exit 1

# Qt registers on the bus only on a real windowing system and when told to.
env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
    "$python" "$here/atspi_test.py" "$@"
