#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# With no display to open the window on, the program says so in one line and ends with
# status 1, before Qt can abort (status 134) with a message that tells the user to reinstall.
# Usage: no_display_test.sh PROGRAM
set -uo pipefail
program=$1
fail=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name | environment beside one without display variables | what the line says is wrong
cases=(
    "NothingSet||no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)"
    "XServerGone|DISPLAY=:64999|no display to open the window on: the X server at DISPLAY=:64999 does not answer"
    "XAskedForOnWayland|QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY=wayland-0|no display to open the window on (DISPLAY is not set)"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name environment reason <<<"$entry"
    # shellcheck disable=SC2086 # the environment is a list of words
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM $environment \
        timeout 30 "$program" >"$work/out" 2>"$work/err"
    status=$?
    expected="corvatel: $reason; run Corvatel in a desktop session or under an X server"
    if [ $status -ne 1 ]; then
        echo "FAIL $name: status $status, expected 1" >&2
        fail=1
    fi
    if [ "$(cat "$work/err")" != "$expected" ] || [ -s "$work/out" ]; then
        echo "FAIL $name: expected the one line"$'\n'"  $expected"$'\n'"got:" >&2
        cat "$work/out" "$work/err" >&2
        fail=1
    fi
done
[ $fail -eq 0 ] && echo "with no display the program says so in one line and ends with status 1"
exit $fail
