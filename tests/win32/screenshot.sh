#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# A screenshot of the Windows program under Wine, in a Wine desktop of its own on the run's X
# server, so that the window has the caption, icon and frame that Windows draws round it.
# Waits until the program has painted, writes the picture to OUTPUT, and ends the program
# and the Wine desktop with the session's wineserver: the desktop's screen size would hold
# for every program after it. So it runs after every other test of the session.
# Usage: screenshot.sh WORKDIR EXE OUTPUT
set -euo pipefail
here=$(dirname "$0")
work=$(realpath -m "$1")
exe=$(realpath "$2")
output=$(realpath -m "$3")
# shellcheck source=wine_env.sh
. "$here/wine_env.sh"
wine_env "$work"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

wine explorer /desktop=Corvatel,840x620 "$exe" >/dev/null 2>&1 </dev/null &
desktop=$(timeout 60 xdotool search --sync --name "^Corvatel - Wine desktop" | head -n1) ||
    fail "no Wine desktop showed"
# The desktop shows before the program draws into it: wait for the window's many colours, then
# for two pictures alike, the paint finished.
shot=$(mktemp --suffix=.png)
trap 'rm -f "$shot"' EXIT
previous=
for _ in $(seq 300); do
    import -window "$desktop" "$shot" 2>/dev/null || true
    if [ -s "$shot" ] && [ "$(identify -format %k "$shot")" -gt 100 ]; then
        now=$(md5sum <"$shot")
        [ "$now" = "$previous" ] && break
        previous=$now
    fi
    sleep 0.2
done
[ -n "$previous" ] || fail "the program drew nothing"
cp "$shot" "$output"
wineserver -k
echo "corvatel: wrote $output"
