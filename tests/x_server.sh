# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash

# Sourced by the tests that meet the program on a real X server: starts an Xvfb of the test's
# own, which picks a free display itself (-displayfd, so parallel tests never clash), waits
# until it takes connections, and exports DISPLAY. The caller kills $xvfb_pid when it ends.
# Usage: start_xvfb WORKDIR [SCREEN]   (the server's log goes to WORKDIR/xvfb.log; SCREEN is
# WIDTHxHEIGHTxDEPTH, 1280x1024x24 by default)
xvfb_pid=
start_xvfb() {
    local work=$1 screen=${2:-1280x1024x24}
    # The number of the display that Xvfb chose arrives on file descriptor 3, once it listens.
    # -noreset: by default the server resets when its last client leaves, and refuses
    # connections while it does; a test's short-lived clients (the program's own check that a
    # display answers, xdotool, the accessibility bus) would race that.
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 300); do
        [ -s "$work/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -s "$work/display" ]; then
        echo "FAIL: Xvfb did not start" >&2
        cat "$work/xvfb.log" >&2
        return 1
    fi
    DISPLAY=:$(tr -d "[:space:]" <"$work/display")
    export DISPLAY
}
