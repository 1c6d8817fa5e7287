#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Wine session that every Windows test of a run shares: `start` makes the prefix in the
# build tree (once), starts an Xvfb of the run's own on a display it finds free and one
# persistent wineserver, so that each test's Wine process starts in a fraction of a second;
# `stop` ends that wineserver and that Xvfb.
# Usage: wine_session.sh start|stop WORKDIR
set -euo pipefail
here=$(dirname "$0")
action=$1
work=$(realpath -m "$2")
mkdir -p "$work"
# shellcheck source=wine_env.sh
. "$here/wine_env.sh"

case $action in
start)
    # A session left by an interrupted run goes first.
    "$0" stop "$work" 2>/dev/null || true
    # shellcheck source=../x_server.sh
    . "$here/../x_server.sh"
    # Room for the window at 200 per cent.
    start_xvfb "$work" 1920x1440x24
    echo "$xvfb_pid" >"$work/xvfb.pid"
    wine_env "$work"
    # The server stays until `stop`; every process it starts writes to the log, not to the
    # test's output, which CTest would otherwise wait on.
    mkdir -p "$WINEPREFIX"
    wineserver -p >"$work/wine.log" 2>&1 </dev/null
    wineboot --init >>"$work/wine.log" 2>&1 </dev/null
    # A new prefix's first boot leaves its desktop process running with the colours it read
    # before any test wrote its own (as the dark scheme's pictures do); the session the tests
    # share starts after that boot, as it does on a prefix that was made before.
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    wineserver -p >>"$work/wine.log" 2>&1 </dev/null
    wine cmd /c exit 0 >>"$work/wine.log" 2>&1 </dev/null
    echo "corvatel: Wine session on display $DISPLAY, prefix $WINEPREFIX"
    ;;
stop)
    wine_env "$work"
    wineserver -k 2>/dev/null || true
    if [ -s "$work/xvfb.pid" ]; then
        kill "$(cat "$work/xvfb.pid")" 2>/dev/null || true
        rm -f "$work/xvfb.pid" "$work/display"
    fi
    ;;
*)
    echo "usage: $0 start|stop WORKDIR" >&2
    exit 2
    ;;
esac
