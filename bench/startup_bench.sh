#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs startup_bench where users start the program: on an X server, a D-Bus session and an
# accessibility bus of its own, which touch nothing of the machine's desktop. Returns the
# benchmark's status.
# Usage: startup_bench.sh STARTUP_BENCH [ARGUMENT...]
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../tests/private_session.sh
. "$here/../tests/private_session.sh"
if [ "${1:-}" != --in-session ]; then
    require_tools "xvfb and at-spi2-core" Xvfb /usr/libexec/at-spi-bus-launcher || exit 1
fi
private_session "$0" "$@"
shift

# shellcheck source=../tests/x_server.sh
. "$here/../tests/x_server.sh"
work=$(mktemp -d)
cleanup() {
    local pid
    for pid in $bus_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT
private_runtime_dir "$work"
start_xvfb "$work" || exit 1
start_accessibility_bus "$work" || exit 1
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"
