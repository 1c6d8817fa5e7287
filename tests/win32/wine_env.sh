# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash

# Sourced by the scripts that run Windows programs under wine64: the Wine prefix of the build
# tree, and an environment in which Wine neither talks nor asks to install Mono or Gecko.
# Usage: wine_env WORKDIR   (the prefix is WORKDIR/prefix; WORKDIR/display names the X display
# that the test run's Xvfb serves, once tests/win32/wine_session.sh has started it)
wine_env() {
    local work=$1
    export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    if [ -s "$work/display" ]; then
        DISPLAY=:$(tr -d "[:space:]" <"$work/display")
        export DISPLAY
    fi
}
