#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Every start either opens the window or says why in one line and ends with status 1, before
# Qt can abort (status 134) with a message that tells the user to reinstall, or wait without
# end. The displays are the test's own: an Xvfb, a headless weston, a Wayland socket nobody
# listens on any more, and sockets that take connections and never answer. Qt's Wayland
# platform is hidden by a preloaded library that lets no Wayland plugin load, which needs no
# privilege. Where the window opens, the preloaded driver prints the platform Qt uses and
# whether the window lies inside the working area; nothing else may be printed.
# Usage: display_test.sh PROGRAM APP_DRIVER HIDE_LIBRARIES
set -uo pipefail
program=$1 driver=$2 hider=$3
here=$(dirname "$0")
# shellcheck source=../x_server.sh
. "$here/../x_server.sh"
# shellcheck source=../weston.sh
. "$here/../weston.sh"
work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}" "$xvfb_pid" "$weston_pid"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT
fail=0

start_xvfb "$work" || exit 1
xdisplay=$DISPLAY
start_weston "$work" || exit 1
runtime=$XDG_RUNTIME_DIR

# Sockets that misbehave: "dead" once listened and is closed (a compositor that crashed),
# "silent" takes connections and never answers, and so does an X display of the abstract
# namespace, whose number is the first free one from 600 (binding it is taking it).
python3 - "$runtime" >"$work/sockets" <<'PY' &
import os, signal, socket, sys
runtime = sys.argv[1]
dead = socket.socket(socket.AF_UNIX)
dead.bind(os.path.join(runtime, "dead"))
dead.close()
silent = socket.socket(socket.AF_UNIX)
silent.bind(os.path.join(runtime, "silent"))
silent.listen(8)
for number in range(600, 700):
    x = socket.socket(socket.AF_UNIX)
    try:
        x.bind("\0/tmp/.X11-unix/X%d" % number)
    except OSError:
        continue
    x.listen(8)
    break
print(number, flush=True)
signal.pause()
PY
pids+=($!)
for _ in $(seq 100); do [ -s "$work/sockets" ] && break; sleep 0.1; done
silent_x=:$(cat "$work/sockets")
[ "$silent_x" != : ] || { echo "FAIL: the test's sockets were not made" >&2; exit 1; }

# Runs the command with Qt's Wayland platform plugins hidden: the preloaded hide_libraries
# makes them fail to load or to be read, as on a system without qt6-wayland, with no privilege
# needed. Qt's plugin loader would warn of each file it lists but cannot read, which a system
# without the files never hears: that warning is silenced.
without_wayland_plugin() {
    CORVATEL_HIDDEN_LIBRARIES=libqwayland QT_LOGGING_RULES=qt.core.plugin.loader=false "$@"
}

nowhere="corvatel: no display to open the window on"
desktop="run Corvatel in a desktop session or under an X server"
# name | runner | environment | arguments | status | what it prints: the driver's line on
# standard output where it runs, the one line on standard error where it cannot
cases=(
    "NothingSet||||1|$nowhere (neither DISPLAY nor WAYLAND_DISPLAY is set); $desktop"
    "XServerGone||DISPLAY=:64999||1|$nowhere: the X server at DISPLAY=:64999 does not answer; $desktop"
    "XAskedForOnWayland||QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY=corvatel-weston||1|$nowhere: DISPLAY is not set; $desktop"
    "DeadWaylandSocket||WAYLAND_DISPLAY=dead||1|$nowhere: the Wayland compositor at WAYLAND_DISPLAY=dead does not answer; $desktop"
    "DeadWaylandSocketRefusedX||WAYLAND_DISPLAY=dead DISPLAY=:64999||1|$nowhere: the Wayland compositor at WAYLAND_DISPLAY=dead does not answer, and the X server at DISPLAY=:64999 does not answer; $desktop"
    "DeadWaylandSocketWorkingX||WAYLAND_DISPLAY=dead DISPLAY=$xdisplay||0|xcb inside"
    "SilentWaylandSocket||WAYLAND_DISPLAY=silent||1|$nowhere: the Wayland compositor at WAYLAND_DISPLAY=silent does not answer within 5 s; $desktop"
    "SilentXServer|||-display $silent_x|1|$nowhere: the X server at -display $silent_x does not answer within 5 s; $desktop"
    "WaylandPluginMissing|without_wayland_plugin|WAYLAND_DISPLAY=corvatel-weston||1|$nowhere: Qt's Wayland platform is not installed (Debian package qt6-wayland); $desktop"
    "WaylandPluginMissingWorkingX|without_wayland_plugin|WAYLAND_DISPLAY=corvatel-weston DISPLAY=$xdisplay||0|xcb inside"
    "BothWorking||WAYLAND_DISPLAY=corvatel-weston DISPLAY=$xdisplay||0|wayland inside"
    "XAskedForWithBothWorking||QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY=corvatel-weston DISPLAY=$xdisplay||0|xcb inside"
    "DisplayArgumentWithoutDISPLAY|||-display $xdisplay|0|xcb inside"
    "PlatformList||QT_QPA_PLATFORM=wayland;xcb WAYLAND_DISPLAY=dead DISPLAY=$xdisplay||0|xcb inside"
    "UnknownPlatform||QT_QPA_PLATFORM=bogus||1|$nowhere: Qt has no platform \"bogus\" (installed: *); name another platform in QT_QPA_PLATFORM or -platform"
    "UnknownPlatformArgument||DISPLAY=$xdisplay|-platform bogus|1|$nowhere: Qt has no platform \"bogus\" (installed: *); name another platform in QT_QPA_PLATFORM or -platform"
    "PlatformArgumentBeforeEnvironment||QT_QPA_PLATFORM=bogus|-platform offscreen|0|offscreen inside"
    "ScaleFactorZero||QT_SCALE_FACTOR=0 DISPLAY=$xdisplay||1|corvatel: QT_SCALE_FACTOR=0 is no scale a window can be drawn at; unset it or give a factor above 0, such as 1.5"
    "ScaleFactorNotANumber||QT_SCALE_FACTOR=nan DISPLAY=$xdisplay||1|corvatel: QT_SCALE_FACTOR=nan is no scale a window can be drawn at; unset it or give a factor above 0, such as 1.5"
    "ScaleFactorInfinite||QT_SCALE_FACTOR=inf DISPLAY=$xdisplay||1|corvatel: QT_SCALE_FACTOR=inf is no scale a window can be drawn at; unset it or give a factor above 0, such as 1.5"
    # The window is 791 x 542 pixels at 1x; the screen 1280 x 1024, so 1280 / 791 = 1.618 is
    # the largest factor at which it fits.
    "ScaleFactorTooLargeForTheScreen||QT_SCALE_FACTOR=3 DISPLAY=$xdisplay||1|corvatel: at QT_SCALE_FACTOR=3 the window (2373 x 1626 pixels) does not fit the screen's working area; give a factor of at most 1.61"
    "ScaleFactorThatFits||QT_SCALE_FACTOR=1.5 DISPLAY=$xdisplay||0|xcb inside"
    "ScaleFactorThatFitsOnWayland||QT_SCALE_FACTOR=1.6 WAYLAND_DISPLAY=corvatel-weston||0|wayland inside"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name runner environment arguments expected_status expected <<<"$entry"
    # The hider is preloaded in every case; it hides nothing unless the runner says what.
    # Both go into the program alone: in timeout, the sanitizer's runtime would start only
    # after the hider's first dlopen.
    # shellcheck disable=SC2086 # the environment and the arguments are lists of words
    $runner env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR \
        -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM_PLUGIN_PATH XDG_RUNTIME_DIR="$runtime" LC_ALL=C.UTF-8 \
        ASAN_OPTIONS="${ASAN_OPTIONS-}" CORVATEL_DRIVE=platform $environment \
        timeout 60 env LD_PRELOAD="$hider $driver" "$program" $arguments >"$work/out" 2>"$work/err"
    status=$?
    if [ "$expected_status" = 0 ]; then
        got=$(cat "$work/out") extra=$(cat "$work/err")
    else
        got=$(cat "$work/err") extra=$(cat "$work/out")
    fi
    # shellcheck disable=SC2053 # the expected line may hold a pattern (*)
    if [ "$status" != "$expected_status" ] || [[ $got != $expected ]] || [ -n "$extra" ]; then
        echo "FAIL $name: expected status $expected_status and the one line"$'\n'"  $expected" >&2
        echo "got status $status and:" >&2
        cat "$work/out" "$work/err" >&2
        fail=1
    fi
done
[ $fail -eq 0 ] && echo "every start opens the window or says why in one line and ends with status 1"
exit $fail
