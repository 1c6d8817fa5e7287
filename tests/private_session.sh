# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash

# Sourced by the tests that meet the program as a desktop does, so that nothing of the
# machine's own desktop (if any) is touched: the tools they need, checked once; a D-Bus session
# bus of their own, which ends with them; a runtime directory of their own; and an
# accessibility bus on that session. X servers come from x_server.sh beside this file.

# Fails naming the first of TOOL... that is not installed and the Debian packages that hold them
# (the test command installs them through tools/deps.sh).
# Usage: require_tools PACKAGES TOOL...
require_tools() {
    local packages=$1 tool
    shift
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "FAIL: $tool is not installed (Debian packages $packages)" >&2
            return 1
        fi
    done
}

# Runs SCRIPT again with its ARGUMENTs inside a D-Bus session bus of its own, unless it already
# runs in one: then it returns, and the caller drops the first argument, --in-session.
# Usage: private_session SCRIPT [ARGUMENT...]; shift
private_session() {
    local script=$1
    shift
    [ "${1:-}" = --in-session ] && return 0
    require_tools dbus dbus-run-session || exit 1
    exec dbus-run-session -- "$script" --in-session "$@"
}

# Makes WORKDIR/runtime the runtime directory of everything started from here on.
# Usage: private_runtime_dir WORKDIR
private_runtime_dir() {
    export XDG_RUNTIME_DIR=$1/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# Starts the accessibility bus on the session bus and waits until it has its name; its log goes
# to WORKDIR/bus.log and its process id to $bus_pid, which the caller ends.
# Usage: start_accessibility_bus WORKDIR
bus_pid=
start_accessibility_bus() {
    local work=$1
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
    bus_pid=$!
    # Asking the session bus whether the name is owned does not start a second launcher.
    for _ in $(seq 300); do
        if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null |
            grep -q 'boolean true'; then
            return 0
        fi
        kill -0 "$bus_pid" 2>/dev/null || break
        sleep 0.1
    done
    echo "FAIL: the accessibility bus did not come up" >&2
    cat "$work/bus.log" >&2
    return 1
}
