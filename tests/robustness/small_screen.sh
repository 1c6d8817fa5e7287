#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# On a screen smaller than the window, every control stays on the screen: the program draws
# the window at a smaller scale. Where the window fits, its scale stays Qt's own. Each case
# is an Xvfb of its own at the screen's size; the preloaded driver prints the platform, the
# scale the window is drawn at and whether every control lies inside the screen.
# Usage: small_screen.sh PROGRAM APP_DRIVER
set -uo pipefail
program=$1 driver=$2
here=$(dirname "$0")
# shellcheck source=../private_session.sh
. "$here/../private_session.sh"
require_tools xvfb Xvfb || exit 1
# shellcheck source=../x_server.sh
. "$here/../x_server.sh"
work=$(mktemp -d)
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
private_runtime_dir "$work"

# The window is 791 x 542 pixels at scale 1 (11865 x 8130 twips); with the room of a frame
# (8 x 32) it needs 799 x 574. 640 / 799 = 0.801 and 480 / 574 = 0.836: 0.80 at 640 x 480;
# 800 / 799 fits and 480 / 574 = 0.836: 0.83 at 800 x 480.
# screen | what the driver prints
cases=(
    "640x480x24|xcb 0.80 inside"
    "800x480x24|xcb 0.83 inside"
    "800x600x24|xcb 1.00 inside"
    "1280x1024x24|xcb 1.00 inside"
)
fail=0
for entry in "${cases[@]}"; do
    IFS='|' read -r screen expected <<<"$entry"
    mkdir "$work/$screen"
    start_xvfb "$work/$screen" "$screen" || exit 1
    # The driver in the program alone, not in timeout; no session bus (the program then
    # starts none).
    env -u WAYLAND_DISPLAY -u QT_SCALE_FACTOR -u QT_QPA_PLATFORM_PLUGIN_PATH \
        -u DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 CORVATEL_DRIVE=controls \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0:fast_unwind_on_malloc=0" \
        timeout 60 env LD_PRELOAD="$driver" "$program" >"$work/out" 2>"$work/err"
    status=$?
    kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
    if [ $status -ne 0 ] || [ "$(cat "$work/out")" != "$expected" ] || [ -s "$work/err" ]; then
        echo "FAIL on a $screen screen: expected status 0 and the one line"$'\n'"  $expected" >&2
        echo "got status $status and:" >&2
        cat "$work/out" "$work/err" >&2
        fail=1
    fi
done
[ $fail -eq 0 ] && echo "every control on the screen, scaled only where the window does not fit"
exit $fail
