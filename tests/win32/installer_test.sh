#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The installer under Wine, silently, in both modes: for the current user (/CurrentUser) and
# for all users (/AllUsers). Each time the program, its Start-menu entry and its uninstaller's
# entry (with the version of the newest release in CHANGELOG.md) must be there; the installed
# program must start and show its window, captioned with that version, and close; the silent
# uninstaller must then leave the prefix's files and the registry keys as they were before.
# Usage: installer_test.sh WORKDIR INSTALLER CHANGELOG
set -euo pipefail
here=$(dirname "$0")
work=$(realpath -m "$1")
installer=$(realpath "$2")
version=$(sed -n 's/^## \([0-9][0-9.]*\) .*/\1/p' "$3" | head -n1)
# shellcheck source=wine_env.sh
. "$here/wine_env.sh"
wine_env "$work"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
drive="$WINEPREFIX/drive_c"
user_dir=$(find "$drive/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n1)
# The prefix's files, less those that Wine itself rewrites as it runs.
files() {
    find "$drive" \( -path '*/Temp' -o -path '*/temp' -o -path '*/windows/logs' \) -prune -o \
        -print | sort
}
# Waits up to 60 s for CONDITION (a command) to hold.
wait_for() {
    for _ in $(seq 600); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
gone() { [ ! -e "$1" ]; }
no_key() { ! wine reg query "$1" >/dev/null 2>&1; }

before=$(files)
for mode in CurrentUser AllUsers; do
    if [ $mode = CurrentUser ]; then
        dir="$user_dir/AppData/Local/Programs/Corvatel"
        menu="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Corvatel.lnk"
        root=HKCU
    else
        dir="$drive/Program Files/Corvatel"
        menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Corvatel.lnk"
        root=HKLM
    fi
    key="$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Corvatel"
    echo "corvatel: installing for $mode"
    wine "$installer" /S /$mode >/dev/null 2>&1 </dev/null
    [ -f "$dir/corvatel.exe" ] || fail "$mode: no $dir/corvatel.exe"
    [ -f "$dir/LICENSE.txt" ] || fail "$mode: no licence beside the program"
    [ -f "$menu" ] || fail "$mode: no Start-menu entry $menu"
    shown=$(wine reg query "$key" /v DisplayVersion 2>/dev/null | tr -d '\r' |
        awk '/DisplayVersion/ {print $NF}')
    [ "$shown" = "$version" ] || fail "$mode: the uninstaller's entry says '$shown', CHANGELOG.md '$version'"

    echo "corvatel: starting the installed program"
    wine "$dir/corvatel.exe" >/dev/null 2>&1 </dev/null &
    program=$!
    window=$(timeout 60 xdotool search --sync --name "^ Corvatel\." | head -n1) ||
        fail "$mode: the installed program showed no window"
    caption=$(xdotool getwindowname "$window")
    [[ $caption == *"version $version" ]] || fail "$mode: the window's caption is '$caption'"
    wine taskkill /im corvatel.exe >/dev/null 2>&1 || true
    timeout 60 tail --pid="$program" -f /dev/null || fail "$mode: the program did not close"
    wait "$program" || true

    echo "corvatel: uninstalling for $mode"
    wine "$dir/uninstall.exe" /S /$mode >/dev/null 2>&1 </dev/null
    # The uninstaller runs on from a copy of itself, and returns at once.
    wait_for gone "$dir" || fail "$mode: $dir is still there"
    wait_for no_key "$key" || fail "$mode: $key is still there"
    no_key "$root\\Software\\Corvatel" || fail "$mode: $root\\Software\\Corvatel is still there"
done
# The uninstaller's copy removes itself once it has ended.
left() { [ "$(files)" = "$before" ]; }
if ! wait_for left; then
    diff <(echo "$before") <(files) >&2 || true
    fail "the prefix is not as it was before the installer"
fi
echo "corvatel: installed, started and uninstalled for the current user and for all users; nothing left"
