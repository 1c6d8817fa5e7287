#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command on a system without Liberation's fonts, as a source build on a system that
# lacks them sees it: a private font configuration that names every folder of fonts under
# /usr/share/fonts but Liberation's, with the system's settings (conf.d) and a font cache of
# its own. (A rejectfont rule would do in fontconfig's own tools, but Qt 6.8 lists the
# rejected fonts all the same.)
# Usage: without_liberation.sh COMMAND [ARGUMENT...]
set -uo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{
    echo '<?xml version="1.0"?>'
    echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
    echo '<fontconfig>'
    find /usr/share/fonts -mindepth 2 -maxdepth 2 -type d ! -iname '*liberation*' |
        sort | sed 's|.*|  <dir>&</dir>|'
    echo "  <cachedir>$work/cache</cachedir>"
    echo '  <include ignore_missing="yes">/etc/fonts/conf.d</include>'
    echo '</fontconfig>'
} >"$work/fonts.conf"
FONTCONFIG_FILE=$work/fonts.conf "$@"
