#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command as the program meets a desktop, on an X server and a D-Bus session of its
# own, so that nothing of the machine's desktop (if any) is touched: Xvfb picks a free display
# itself, the command gets it as DISPLAY with Qt's xcb platform, and the server and the bus
# end with the command, whose status this script returns. Without a session bus of its own,
# D-Bus would start one for the display and leave it running. With --accessibility-bus, an
# accessibility bus of its own too, and Qt's bridge on it whether or not a screen reader is
# there. A missing tool fails: the test command installs them.
# Usage: on_xvfb.sh [--accessibility-bus] COMMAND [ARGUMENT...]
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../private_session.sh
. "$here/../../private_session.sh"
if [ "${1:-}" != --in-session ]; then
    require_tools "xvfb and at-spi2-core" Xvfb /usr/libexec/at-spi-bus-launcher || exit 1
fi
private_session "$0" "$@"
shift

# shellcheck source=../../x_server.sh
. "$here/../../x_server.sh"
work=$(mktemp -d)
cleanup() {
    for pid in $bus_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work" || exit 1
export QT_QPA_PLATFORM=xcb
private_runtime_dir "$work"
if [ "${1:-}" = --accessibility-bus ]; then
    shift
    start_accessibility_bus "$work" || exit 1
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
fi
"$@"
