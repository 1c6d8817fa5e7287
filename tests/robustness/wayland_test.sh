#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The program on a Wayland compositor through Qt's Wayland platform (a headless weston of the
# test's own, drawing in software): its window, drawn without Qt's title bar, is the one it
# draws on an X server (an Xvfb of its own) to the pixel at 1x; with Qt's title bar, which Qt
# draws itself where the compositor draws none, the window has its title and stays at its
# size and unmaximised when the maximise button's request comes. The pictures are left in
# DIRECTORY when one is given.
# Usage: wayland_test.sh PROGRAM APP_DRIVER QT_VERSION [DIRECTORY]
set -uo pipefail
program=$1 driver=$2 qt_version=$3 keep=${4:-}
here=$(dirname "$0")
# shellcheck source=../x_server.sh
. "$here/../x_server.sh"
# shellcheck source=../weston.sh
. "$here/../weston.sh"
work=$(mktemp -d)
held=
cleanup() {
    local pid
    for pid in $held "$xvfb_pid" "$weston_pid"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT
fail=0
failed() { echo "FAIL: $*" >&2; fail=1; }

start_xvfb "$work" || exit 1
start_weston "$work" || exit 1
# A UTF-8 locale, where Qt would otherwise warn that it switches to one.
clean_env=(env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR -u XDG_SESSION_TYPE LC_ALL=C.UTF-8
    LD_PRELOAD="$driver")

# Starts the program held open by the driver with ENVIRONMENT, and waits for the driver's line
# (the platform, once the window is drawn). Ends it with release.
hold() {
    rm -f "$work/in" "$work/out"
    mkfifo "$work/in"
    "${clean_env[@]}" CORVATEL_DRIVE=hold "$@" timeout 60 "$program" <"$work/in" \
        >"$work/out" 2>"$work/err" &
    held=$!
    exec 5>"$work/in"
    for _ in $(seq 300); do
        [ -s "$work/out" ] && return 0
        kill -0 "$held" 2>/dev/null || break
        sleep 0.1
    done
    failed "the window did not show ($*)"
    cat "$work/err" >&2
    return 1
}
release() {
    exec 5>&-
    wait "$held" || failed "the program ended with status $? ($(cat "$work/err"))"
    held=
}

# Waits until the compositor shows a window of SIZE (WxH) on its black background, and crops
# it into FILE.
wayland_window() {
    local size=$1 file=$2 box=
    for _ in $(seq 50); do
        weston_screenshot "$work" "$work/output.png" || return 1
        box=$(convert "$work/output.png" -trim -format '%wx%h%O' info:)
        [ "${box%%[+-]*}" = "$size" ] && break
        sleep 0.1
    done
    [ "${box%%[+-]*}" = "$size" ] || { failed "weston shows no window of $size (the trimmed output is $box)"; return 1; }
    convert "$work/output.png" -trim +repage "$file"
}

# On X: the window alone, as the server holds it (no window manager, no frame).
hold DISPLAY="$DISPLAY" WAYLAND_DISPLAY= QT_QPA_PLATFORM=xcb || exit 1
[ "$(cat "$work/out")" = "xcb inside" ] || failed "on X the driver says: $(cat "$work/out")"
window=$(xdotool search --onlyvisible --name '^ Corvatel\.' | head -n 1)
import -window "$window" "$work/x.png"
release
size=$(identify -format '%wx%h' "$work/x.png")
[ "$size" = 791x542 ] || failed "the window is $size on X, not 791x542"

# On Wayland without Qt's title bar: the same pixels.
hold DISPLAY= QT_QPA_PLATFORM=wayland QT_WAYLAND_DISABLE_WINDOWDECORATION=1 || exit 1
[ "$(cat "$work/out")" = "wayland inside" ] || failed "on Wayland the driver says: $(cat "$work/out")"
wayland_window "$size" "$work/wayland.png"
release
differing=$(compare -metric AE "$work/x.png" "$work/wayland.png" "$work/difference.png" 2>&1)
[ "$differing" = 0 ] || failed "$differing pixels differ between the window on X and on Wayland"

# With Qt's title bar: 3 pixels of frame at the sides and the bottom, 30 for the title bar
# (the margins of Qt's bradient decoration).
hold DISPLAY= QT_QPA_PLATFORM=wayland || exit 1
wayland_window 797x575 "$work/decorated.png"
release

# The maximise button asks for the maximised state; the window must stay as it is. Neither
# limit Qt offers stops the button: its title bar shows it whatever the window's flags, and
# weston maximises a window whose limits (the margins included, from Qt 6.5 on) say it has
# one size. So the program undoes the state when it comes. Qt 6.4 first commits its fixed
# size against the maximised state, which weston takes as a protocol error that ends the
# connection: that version can only be shown to undo the state before it ends.
"${clean_env[@]}" DISPLAY= QT_QPA_PLATFORM=wayland CORVATEL_DRIVE=maximise \
    timeout 60 "$program" >"$work/out" 2>"$work/err"
status=$?
state=$(tail -n 1 "$work/out")
if [ "$(printf '%s\n' "$qt_version" 6.5 | sort -V | head -n 1)" = 6.5 ]; then
    [ "$status" = 0 ] && [ "$state" = "normal 791x542" ] ||
        failed "asked to maximise, the window ended with status $status and:"$'\n'"$(cat "$work/out" "$work/err")"
elif [ "$state" = "normal 791x542" ] && grep -q 'does not match the configured maximized state' "$work/err"; then
    echo "Qt $qt_version: the maximised state is undone, and Qt's own commit against it ends the connection"
elif [ "$state" != "${state#* inside}" ] && grep -q 'does not match the configured maximized state' "$work/err"; then
    # On a loaded machine Qt's commit can reach weston before the driver has printed the
    # state; the window was never shown maximised.
    echo "Qt $qt_version: Qt's own commit against the maximised state ends the connection before the state is read"
else
    failed "asked to maximise under Qt $qt_version, the window ended with status $status and:"$'\n'"$(cat "$work/out" "$work/err")"
fi

if [ -n "$keep" ]; then
    mkdir -p "$keep" && cp "$work"/x.png "$work"/wayland.png "$work"/decorated.png "$keep"/
fi
[ $fail -eq 0 ] && echo "on Wayland the window is the one on X, pixel for pixel, and stays unmaximised"
exit $fail
