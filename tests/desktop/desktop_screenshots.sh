#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The window in the dark schemes of three desktops, each through the desktop's own mechanism
# (Qt's KDE theme reading kdeglobals, qt6ct, the gtk3 platform theme), on an X server of its
# own. Usage: desktop_screenshots.sh CORVATEL_SCREENSHOTS DIR
set -euo pipefail
tool=$1
dir=$2
mkdir -p "$dir"

displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$displayfile"' EXIT
for _ in $(seq 100); do
    [ -s "$displayfile" ] && break
    sleep 0.1
done
if [ ! -s "$displayfile" ]; then
    echo "desktop_screenshots: Xvfb did not start" >&2
    exit 1
fi
DISPLAY=":$(cat "$displayfile")"
export DISPLAY QT_QPA_PLATFORM=xcb

for scheme in breeze-dark qt6ct-darker adwaita-dark; do
    "$tool" --desktop "$scheme" "$dir"
done
