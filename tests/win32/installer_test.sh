#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The installer under Wine, silently, in both modes: for the current user (/CurrentUser) and
# for all users (/AllUsers). Each time the program, its Start-menu entry and its uninstaller's
# entry (with the version of the newest release in CHANGELOG.md, and the installed files' size)
# must be there; the installed program must start and show its window, captioned with that
# version. While it runs, installing over it and uninstalling it must each fail with a non-zero
# status and change nothing. Once it has closed, the uninstaller, started as Settings starts it
# (its entry's QuietUninstallString) for the current user and from its folder for all users,
# must leave the prefix's files, %TEMP% among them, and the registry keys as they were before.
# For all users, a folder outside Program Files is refused.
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
    find "$drive" \( -path '*/windows/temp' -o -path '*/windows/logs' \) -prune -o -print | sort
}
# What a failed run must leave as it was: the files, the program's own, and its keys.
state() {
    files
    md5sum "$dir/corvatel.exe"
    stat -c '%n %s %Y' "$dir"/*
    wine reg query "$key" 2>/dev/null | tr -d '\r'
    wine reg query "$root\\Software\\Corvatel" 2>/dev/null | tr -d '\r'
}
# Runs a command line as Windows would, "PROGRAM" ARGUMENTS, with its exit status.
run() {
    local program=${1%%\" *} arguments
    program=${program#\"}
    read -ra arguments <<<"${1#*\" }"
    wine "$program" "${arguments[@]}" >/dev/null 2>&1 </dev/null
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

uninstall_keys='Software\Microsoft\Windows\CurrentVersion\Uninstall'
# Installers before this one left the current user's uninstall key behind, empty.
if wine reg query "HKCU\\$uninstall_keys" >/dev/null 2>&1 &&
    ! wine reg query "HKCU\\$uninstall_keys" 2>/dev/null | tr -d '\r' |
    grep -vxF -e "HKEY_CURRENT_USER\\$uninstall_keys" -e '' -q; then
    wine reg delete "HKCU\\$uninstall_keys" /f >/dev/null 2>&1
fi
keys_before=$(wine reg query "HKCU\\$uninstall_keys" >/dev/null 2>&1 && echo kept || echo none)
before=$(files)

# An install left in the prefix would choose the folder itself.
no_key 'HKLM\Software\Corvatel' && no_key 'HKCU\Software\Corvatel' ||
    fail "a Corvatel is installed in $WINEPREFIX already"
echo "corvatel: installing for all users into C:\\Corvatel, outside Program Files"
status=0
wine "$installer" /S /AllUsers '/D=C:\Corvatel' >/dev/null 2>&1 </dev/null || status=$?
[ $status -ne 0 ] || fail "the installer installed for all users outside Program Files"
[ ! -e "$drive/Corvatel" ] || fail "the refused installer made C:\\Corvatel"
no_key "HKLM\\$uninstall_keys\\Corvatel" || fail "the refused installer wrote its entry"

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
    # Kilobytes: the files' bytes over 1024, rounded either way.
    size=$(wine reg query "$key" /v EstimatedSize 2>/dev/null | tr -d '\r' |
        awk '/EstimatedSize/ {print $NF}')
    size=$((${size:-0}))  # written 0x...
    bytes=$(find "$dir" -type f -printf '%s\n' | awk '{sum += $1} END {print sum}')
    [ -n "$size" ] && [ "$size" -ge $((bytes / 1024)) ] && [ "$size" -le $(((bytes + 1023) / 1024)) ] ||
        fail "$mode: the entry's EstimatedSize is '$size' KB, the files hold $bytes bytes"

    echo "corvatel: starting the installed program"
    wine "$dir/corvatel.exe" >/dev/null 2>&1 </dev/null &
    program=$!
    window=$(timeout 60 xdotool search --sync --name "^ Corvatel\." | head -n1) ||
        fail "$mode: the installed program showed no window"
    caption=$(xdotool getwindowname "$window")
    [[ $caption == *"version $version" ]] || fail "$mode: the window's caption is '$caption'"

    quiet=$(wine reg query "$key" /v QuietUninstallString 2>/dev/null | tr -d '\r' |
        sed -n 's/.*QuietUninstallString[[:space:]]*REG_SZ[[:space:]]*//p')
    [ -n "$quiet" ] || fail "$mode: the entry has no QuietUninstallString"
    running=$(state)
    echo "corvatel: installing over the running program for $mode"
    status=0
    wine "$installer" /S /$mode >/dev/null 2>&1 </dev/null || status=$?
    [ $status -ne 0 ] || fail "$mode: installing over the running program reported success"
    [ "$(state)" = "$running" ] || fail "$mode: installing over the running program changed it"
    echo "corvatel: uninstalling the running program for $mode"
    status=0
    run "$quiet" || status=$?
    [ $status -ne 0 ] || fail "$mode: uninstalling the running program reported success"
    [ "$(state)" = "$running" ] || fail "$mode: uninstalling the running program changed it"

    wine taskkill /im corvatel.exe >/dev/null 2>&1 || true
    timeout 60 tail --pid="$program" -f /dev/null || fail "$mode: the program did not close"
    wait "$program" || true

    if [ $mode = CurrentUser ]; then
        echo "corvatel: uninstalling for $mode as Settings does: $quiet"
        run "$quiet" || fail "$mode: the uninstaller failed"
    else
        # From its folder, it runs on from a copy of itself in %TEMP%, and returns at once.
        echo "corvatel: uninstalling for $mode from the installed folder"
        wine "$dir/uninstall.exe" /S /$mode >/dev/null 2>&1 </dev/null ||
            fail "$mode: the uninstaller failed"
    fi
    wait_for gone "$dir" || fail "$mode: $dir is still there"
    wait_for no_key "$key" || fail "$mode: $key is still there"
    no_key "$root\\Software\\Corvatel" || fail "$mode: $root\\Software\\Corvatel is still there"
done
# The uninstaller's file, or its copy in %TEMP%, goes once it has ended.
left() { [ "$(files)" = "$before" ]; }
if ! wait_for left; then
    diff <(echo "$before") <(files) >&2 || true
    fail "the prefix is not as it was before the installer"
fi
keys_after=$(wine reg query "HKCU\\$uninstall_keys" >/dev/null 2>&1 && echo kept || echo none)
[ "$keys_after" = "$keys_before" ] || fail "HKCU\\$uninstall_keys was left behind, empty"
echo "corvatel: installed, started, kept while running and uninstalled for the current user and for all users; nothing left"
