#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The installer's and the uninstaller's dialogs under Wine, for the current user, pressed as a
# user would (tests/win32/dialog_driver.cpp): the branding line is Corvatel's, not NSIS's;
# while the installed Corvatel runs, both ask in Corvatel's words to close it, with Retry and
# Cancel, and Cancel changes nothing; Retry, once it has closed, installs, and the finish page
# starts the program. Usage: installer_dialogs_test.sh WORKDIR INSTALLER CHANGELOG DRIVER
set -euo pipefail
here=$(dirname "$0")
work=$(realpath -m "$1")
installer=$(realpath "$2")
version=$(sed -n 's/^## \([0-9][0-9.]*\) .*/\1/p' "$3" | head -n1)
driver=$(realpath "$4")
# shellcheck source=wine_env.sh
. "$here/wine_env.sh"
wine_env "$work"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
user_dir=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public |
    head -n1)
dir="$user_dir/AppData/Local/Programs/Corvatel"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Corvatel'
caption="Corvatel $version Setup"
# Waits for the window of CAPTION showing TEXT, prints its controls' texts, and presses BUTTON.
press() { wine "$driver" "$@" 2>&1 </dev/null | tr -d '\r'; }
state() {
    find "$dir" -printf '%p %s %T@\n' | sort
    wine reg query "$key" 2>/dev/null | tr -d '\r'
}
program=
start_program() {
    wine "$dir/corvatel.exe" >/dev/null 2>&1 </dev/null &
    program=$!
    timeout 60 xdotool search --sync --name "^ Corvatel\." >/dev/null ||
        fail "the installed program showed no window"
}
# The program is closed by name: the finish page's start of it is not this script's child.
stop_program() {
    wine taskkill /im corvatel.exe >/dev/null 2>&1 || true
    for _ in $(seq 600); do
        xdotool search --name "^ Corvatel\." >/dev/null || break
        sleep 0.1
    done
    ! xdotool search --name "^ Corvatel\." >/dev/null || fail "the program did not close"
    [ -z "$program" ] || timeout 60 tail --pid="$program" -f /dev/null || true
    program=
}
value() {
    wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' |
        sed -n "s/.*$1[[:space:]]*REG_SZ[[:space:]]*//p"
}
# Runs a command line as Windows would, "PROGRAM" ARGUMENTS.
run() {
    local program=${1%%\" *} arguments
    program=${program#\"}
    read -ra arguments <<<"${1#*\" }"
    wine "$program" "${arguments[@]}" >/dev/null 2>&1 </dev/null
}
finish() {
    # A dialog left open by a failure goes first: the processes of this test's own.
    wine taskkill /f /im "$(basename "$installer")" >/dev/null 2>&1 || true
    wine taskkill /f /im uninstall.exe >/dev/null 2>&1 || true
    stop_program
    local quiet
    quiet=$(value QuietUninstallString)
    [ -z "$quiet" ] || run "$quiet" || true
    # The uninstaller's file goes once it has ended, before the next test looks.
    for _ in $(seq 600); do
        [ -e "$dir" ] || break
        sleep 0.1
    done
}
trap finish EXIT

wine "$installer" /S /CurrentUser >/dev/null 2>&1 </dev/null || fail "the silent install failed"
start_program
running=$(state)

echo "corvatel: installing over the running program, interactively"
wine "$installer" /CurrentUser >/dev/null 2>&1 </dev/null &
setup=$!
shown=$(press "$caption" "License Agreement" "I Agree") || fail "no licence page: $shown"
[[ $shown == *"Corvatel $version, moonbounce link budget"* ]] ||
    fail "the branding line is not Corvatel's: $shown"
[[ $shown != *Nullsoft* ]] || fail "the installer still names NSIS: $shown"
press "$caption" "Choose Users" "Next >" >/dev/null || fail "no page to choose the users"
press "$caption" "Choose Install Location" "Install" >/dev/null || fail "no folder page"
asked=$(press "$caption" "Corvatel is running" "Cancel") || fail "the installer did not ask: $asked"
[[ $asked == *"Close Corvatel, then choose Retry to install it, or Cancel to stop."* &&
    $asked == *Retry* ]] || fail "the installer asked otherwise: $asked"
press "$caption" "Choose Install Location" "Install" >/dev/null || fail "Cancel left the folder page"
press "$caption" "Corvatel is running" >/dev/null || fail "the installer did not ask again"
[ "$(state)" = "$running" ] || fail "the asking installer changed the installed program"
stop_program
press "$caption" "Corvatel is running" "Retry" >/dev/null || fail "no Retry"
press "$caption" "Completing" "Finish" >/dev/null || fail "Retry did not install"
timeout 60 tail --pid="$setup" -f /dev/null || fail "the installer did not end"
wait "$setup" || fail "the installer failed after Retry"
echo "corvatel: the finish page starts the program"
window=$(timeout 60 xdotool search --sync --name "^ Corvatel\." | head -n1) ||
    fail "the finish page started no program"
echo "corvatel: the finish page started the program, window $window"

echo "corvatel: uninstalling the running program, interactively"
running=$(state)
status=0
run "$(value UninstallString)" &
uninstaller=$!
asked=$(press "Corvatel $version Uninstall" "Corvatel is running" "Cancel") ||
    fail "the uninstaller did not ask: $asked"
[[ $asked == *"Close Corvatel, then choose Retry to remove it, or Cancel to stop."* ]] ||
    fail "the uninstaller asked otherwise: $asked"
wait "$uninstaller" || status=$?
[ $status -ne 0 ] || fail "the cancelled uninstaller reported success"
[ "$(state)" = "$running" ] || fail "the cancelled uninstaller changed the installed program"
echo "corvatel: the dialogs speak Corvatel's words; Cancel changed nothing, Retry installed"
