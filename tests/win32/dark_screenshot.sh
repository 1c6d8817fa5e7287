#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows program under Wine in a dark colour scheme, light grey text on dark grey faces,
# with the desktop's visual styles on (Wine's light theme) or off. Every control must draw in
# the scheme's colours: no pixel of the window's client area may be lighter than the scheme's
# lightest colour or darker than its darkest, as a frame's caption in the theme's black or a
# button in the theme's white would be. The picture goes to OUTPUT. The scheme and the styles
# are the prefix's settings (HKCU\Control Panel\Colors and the theme manager's ThemeActive),
# which this script sets for its one program and puts back as they were when it ends. It runs
# before any program of the session sets colours itself (SetSysColors): Wine keeps those above
# the prefix's for the rest of the session.
# Usage: dark_screenshot.sh WORKDIR EXE OUTPUT on|off
set -euo pipefail
here=$(dirname "$0")
work=$(realpath -m "$1")
exe=$(realpath "$2")
output=$(realpath -m "$3")
styles=$4
# shellcheck source=wine_env.sh
. "$here/wine_env.sh"
wine_env "$work"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

declare -A scheme=(
    [ActiveBorder]="45 45 48" [ActiveTitle]="40 40 40" [AppWorkSpace]="30 30 30"
    [Background]="20 20 20" [ButtonAlternateFace]="45 45 48" [ButtonDkShadow]="20 20 20"
    [ButtonFace]="45 45 48" [ButtonHilight]="90 90 90" [ButtonLight]="70 70 70"
    [ButtonShadow]="25 25 25" [ButtonText]="230 230 230" [GradientActiveTitle]="40 40 40"
    [GradientInactiveTitle]="40 40 40" [GrayText]="140 140 140" [Hilight]="0 90 160"
    [HilightText]="230 230 230" [HotTrackingColor]="0 90 160" [InactiveBorder]="45 45 48"
    [InactiveTitle]="40 40 40" [InactiveTitleText]="140 140 140" [InfoText]="230 230 230"
    [InfoWindow]="45 45 48" [Menu]="45 45 48" [MenuBar]="45 45 48" [MenuHilight]="0 90 160"
    [MenuText]="230 230 230" [Scrollbar]="60 60 60" [TitleText]="230 230 230"
    [Window]="30 30 30" [WindowFrame]="90 90 90" [WindowText]="230 230 230"
)
case $styles in
on) active=1 ;;
off) active=0 ;;
*) fail "styles must be on or off, not '$styles'" ;;
esac

# Luma, Rec. 709 weights on the 8-bit components, times 10000.
luma() { echo $((2126 * $1 + 7152 * $2 + 722 * $3)); }
lightest=0
darkest=$(luma 255 255 255)
for name in "${!scheme[@]}"; do
    # shellcheck disable=SC2086  # the components, split
    value=$(luma ${scheme[$name]})
    ((value > lightest)) && lightest=$value
    ((value < darkest)) && darkest=$value
done

colours='HKCU\Control Panel\Colors'
manager='HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager'
saved=$(mktemp --suffix=.reg)
dark=$(mktemp --suffix=.reg)
shot=$(mktemp --suffix=.png)
wine reg export "$colours" "$(winepath -w "$saved")" /y >/dev/null 2>&1 ||
    fail "could not save $colours"
was_active=$(wine reg query "$manager" /v ThemeActive 2>/dev/null | tr -d '\r' |
    awk '/ThemeActive/ {print $NF}')
program=
finish() {
    if [ -n "$program" ]; then
        wine taskkill /im corvatel.exe >/dev/null 2>&1 || true
        timeout 60 tail --pid="$program" -f /dev/null || true
    fi
    wine reg import "$(winepath -w "$saved")" >/dev/null 2>&1 || true
    if [ -n "$was_active" ]; then
        wine reg add "$manager" /v ThemeActive /t REG_SZ /d "$was_active" /f >/dev/null 2>&1
    else
        wine reg delete "$manager" /v ThemeActive /f >/dev/null 2>&1 || true
    fi
    rm -f "$saved" "$dark" "$shot"
}
trap finish EXIT
{
    echo "REGEDIT4"
    echo
    echo "[HKEY_CURRENT_USER\\Control Panel\\Colors]"
    for name in "${!scheme[@]}"; do
        echo "\"$name\"=\"${scheme[$name]}\""
    done
} >"$dark"
wine reg import "$(winepath -w "$dark")" >/dev/null 2>&1 || fail "could not write the scheme"
wine reg add "$manager" /v ThemeActive /t REG_SZ /d "$active" /f >/dev/null 2>&1 ||
    fail "could not turn the styles $styles"

wine "$exe" >/dev/null 2>&1 </dev/null &
program=$!
window=$(timeout 60 xdotool search --sync --name "^ Corvatel\." | head -n1) ||
    fail "the program showed no window"
# The X window is the client area. Once painted, two pictures in a row are alike.
previous=
for _ in $(seq 300); do
    import -window "$window" "$shot" 2>/dev/null || true
    if [ -s "$shot" ] && [ "$(identify -format %k "$shot")" -gt 10 ]; then
        now=$(md5sum <"$shot")
        [ "$now" = "$previous" ] && break
        previous=$now
    fi
    sleep 0.2
done
[ -n "$previous" ] || fail "the program drew nothing"
cp "$shot" "$output"

# The lightest and darkest luma drawn, of the same weights on the same components.
read -r low high < <(convert "$shot" -precision 10 -grayscale Rec709Luma \
    -format "%[fx:minima * 2550000] %[fx:maxima * 2550000]\n" info:)
awk -v low="$low" -v high="$high" -v darkest="$darkest" -v lightest="$lightest" \
    'BEGIN { exit !(low >= darkest - 1 && high <= lightest + 1) }' ||
    fail "styles $styles: drawn outside the dark scheme's colours, luma $low to $high where the" \
        "scheme's go from $darkest to $lightest (times 10000); see $output"
echo "corvatel: in the dark scheme with the styles $styles, every pixel within the scheme's" \
    "colours, luma $low to $high; wrote $output"
