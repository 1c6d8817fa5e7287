# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash

# Sourced by the tests that meet the program on a real Wayland compositor: starts a headless
# weston of the test's own, with its socket in a runtime folder of the test's own (so that
# parallel tests never clash and the machine's own session is never touched), drawing in
# software at 1280x1024 on a plain black background with no panel, so that a screenshot shows
# the windows alone. It exports XDG_RUNTIME_DIR and WAYLAND_DISPLAY once the compositor
# answers; the caller kills $weston_pid when it ends. A missing weston fails: the test command
# installs it (Debian package weston).
# Usage: start_weston WORKDIR   (the compositor's log goes to WORKDIR/weston.log)
#        weston_screenshot WORKDIR FILE   (the whole output as a PNG)
weston_pid=
start_weston() {
    local work=$1 renderer=--use-pixman
    if ! command -v weston >/dev/null 2>&1; then
        echo "FAIL: weston is not installed (Debian package weston)" >&2
        return 1
    fi
    # weston 10 takes --use-pixman; from 12 on, --renderer names it.
    if weston --help 2>&1 | grep -q -- '--renderer'; then renderer=--renderer=pixman; fi
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
    cat >"$work/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
background-color=0xff000000
panel-position=none
locking=false
animation=none
startup-animation=none
close-animation=none
focus-animation=none
INI
    # --debug offers the screenshot protocol that weston-screenshooter uses.
    weston --backend=headless-backend.so --socket=corvatel-weston --width=1280 --height=1024 \
        "$renderer" --debug --config="$work/weston.ini" --idle-time=0 >"$work/weston.log" 2>&1 &
    weston_pid=$!
    # The socket exists once weston listens on it.
    for _ in $(seq 300); do
        [ -S "$XDG_RUNTIME_DIR/corvatel-weston" ] && [ -e "$XDG_RUNTIME_DIR/corvatel-weston.lock" ] && break
        kill -0 "$weston_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -S "$XDG_RUNTIME_DIR/corvatel-weston" ]; then
        echo "FAIL: weston did not start" >&2
        cat "$work/weston.log" >&2
        return 1
    fi
    export WAYLAND_DISPLAY=corvatel-weston
}

weston_screenshot() {
    local work=$1 file=$2 shot
    mkdir -p "$work/shots"
    rm -f "$work/shots"/*.png
    (cd "$work/shots" && weston-screenshooter) >"$work/screenshooter.log" 2>&1 || {
        cat "$work/screenshooter.log" >&2
        return 1
    }
    shot=$(ls "$work/shots"/*.png 2>/dev/null | head -n 1)
    [ -n "$shot" ] || { echo "FAIL: weston-screenshooter wrote no picture" >&2; return 1; }
    mv "$shot" "$file"
}
