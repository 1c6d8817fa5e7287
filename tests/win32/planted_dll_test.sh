#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# A DLL planted beside the portable exe must never run. First what the exe imports, which
# Windows loads before the program's first line: only Known DLLs, which it maps from System32
# whatever lies beside the exe, and the common controls, which the manifest takes from the
# side-by-side store. Then under Wine: the exe copied into a folder of the user's Downloads
# with a DLL of its own beside it named uiautomationcore.dll, the one the program loads at its
# first announcement (no Known DLL); a click on the first slider's arrow, and once Wine has
# loaded uiautomationcore.dll, it must be System32's, and the planted one must not have run.
# Usage: planted_dll_test.sh WORKDIR EXE MANIFEST PLANTED_DLL OBJDUMP
set -euo pipefail
here=$(dirname "$0")
work=$(realpath -m "$1")
exe=$(realpath "$2")
manifest=$(realpath "$3")
planted=$(realpath "$4")
objdump=$5
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Windows 10's Known DLLs (HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\KnownDLLs),
# those a program of this kind may import.
known=(advapi32.dll comdlg32.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll ole32.dll oleaut32.dll
    rpcrt4.dll shell32.dll shlwapi.dll user32.dll ws2_32.dll)
imports=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr '[:upper:]' '[:lower:]')
[ -n "$imports" ] || fail "$objdump found no imports in $exe"
for dll in $imports; do
    if [ "$dll" = comctl32.dll ]; then
        grep -q 'name="Microsoft.Windows.Common-Controls"' "$manifest" ||
            fail "the exe imports comctl32.dll, and the manifest names no common controls assembly"
    elif [[ " ${known[*]} " != *" $dll "* ]]; then
        fail "the exe imports $dll, no Known DLL: one of that name beside the exe would load first"
    fi
done
echo "corvatel: the exe imports only Known DLLs and the manifest's common controls: ${imports//$'\n'/ }"

# shellcheck source=wine_env.sh
. "$here/wine_env.sh"
wine_env "$work"
user_dir=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public |
    head -n1)
downloads="$user_dir/Downloads/corvatel-planted"
log=$(mktemp)
program=
finish() {
    if [ -n "$program" ]; then
        wine taskkill /im corvatel.exe >/dev/null 2>&1 || true
        timeout 60 tail --pid="$program" -f /dev/null || true
    fi
    rm -rf "$downloads" "$log"
}
trap finish EXIT
rm -rf "$downloads"
mkdir -p "$downloads"
cp "$exe" "$downloads/corvatel.exe"
cp "$planted" "$downloads/uiautomationcore.dll"

# Wine's loader names each DLL it loads, and from where, in its trace.
WINEDEBUG=+loaddll wine "$downloads/corvatel.exe" >"$log" 2>&1 </dev/null &
program=$!
window=$(timeout 60 xdotool search --sync --name "^ Corvatel\." | head -n1) ||
    fail "the program showed no window"
# The right arrow of the Earth-Moon distance slider, at (353, 90) of the 791 x 542 client area
# at 96 dots per inch; the X window is the client area.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" $((WIDTH * 353 / 791)) $((HEIGHT * 90 / 542)) click 1
loaded() { grep -aq 'Loaded L".*uiautomationcore\.dll"' "$log"; }
for _ in $(seq 600); do
    loaded && break
    sleep 0.1
done
loaded || fail "the program did not load uiautomationcore.dll within 60 s of the click"
[ ! -e "$downloads/uiautomationcore.dll.ran" ] || fail "the planted uiautomationcore.dll ran"
where=$(grep -a 'Loaded L".*uiautomationcore\.dll"' "$log" | head -n1)
[[ ${where,,} == *'c:\\windows\\system32\\uiautomationcore.dll'* ]] ||
    fail "uiautomationcore.dll came from elsewhere than System32: $where"
echo "corvatel: after the first slider click, uiautomationcore.dll came from System32; the planted one did not run"
