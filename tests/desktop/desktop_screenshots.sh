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

# shellcheck source=../x_server.sh
. "$(dirname "$0")/../x_server.sh"
work=$(mktemp -d)
trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
start_xvfb "$work"
export QT_QPA_PLATFORM=xcb

for scheme in breeze-dark qt6ct-darker adwaita-dark; do
    "$tool" --desktop "$scheme" "$dir"
done
