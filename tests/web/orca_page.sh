#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# What Orca says of the page in Chromium, as a user of the installed page hears it (app mode:
# no browser toolbar). Everything runs on an X server, window manager, D-Bus session,
# accessibility bus, speech-dispatcher writing its speech to a file, Orca (own_orca.py) and a
# local server, all of this script's own (../desktop/orca_session.sh). The page is opened
# LOADS times (10 by default), each in a new window: every time, the window's whole caption is
# spoken as the title. On the last, with no key before, the slider keys move the antenna
# slider at once, pressed and held; then Tab and Shift+Tab go round the controls, from the
# first to the last and back; the command keys (Alt+M, Alt+C, Alt+L, Ctrl+R), the dish mode
# and a warned antenna box; and no readout is said to be selected. Prints the transcript,
# copies it to TRANSCRIPT, and fails naming each case that did not hold.
# Usage: orca_page.sh SITE TRANSCRIPT [LOADS]   (SITE: build/web/site)
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../private_session.sh
. "$here/../private_session.sh"
if [ "${1:-}" != --in-session ]; then
    require_tools "chromium, xvfb, openbox, orca, speech-dispatcher, xdotool and at-spi2-core" \
        chromium Xvfb openbox orca speech-dispatcher xdotool /usr/bin/python3 \
        /usr/libexec/at-spi-bus-launcher || exit 1
fi
private_session "$0" "$@"
shift
site=$(cd "$1" && pwd)
transcript=$2
loads=${3:-10}

# shellcheck source=../desktop/orca_session.sh
. "$here/../desktop/orca_session.sh"
start_orca_session

/usr/bin/python3 -u -m http.server --bind 127.0.0.1 --directory "$site" 0 \
    >"$work/server.log" 2>&1 &
pids+=($!)
port=
for _ in $(seq 100); do
    port=$(sed -n 's/.* port \([0-9]*\) .*/\1/p' "$work/server.log")
    [ -n "$port" ] && break
    sleep 0.1
done
[ -n "$port" ] || { echo "FAIL: the server did not start" >&2; exit 1; }

failures=()
failed() { failures+=("$1"); }
sandbox=()
# Chromium's sandbox needs a user namespace, which root and a chroot do not get.
{ [ "$(id -u)" -ne 0 ] && unshare --user true 2>/dev/null; } || sandbox=(--no-sandbox --test-type)
browser_pid=
open_page() {
    chromium "${sandbox[@]}" --user-data-dir="$work/profile" --no-first-run \
        --disable-background-networking --disable-component-update --disable-sync \
        --force-renderer-accessibility --disable-gpu --window-size=900,700 \
        --app="http://127.0.0.1:$port/" >>"$work/chromium.log" 2>&1 &
    browser_pid=$!
    pids+=("$browser_pid")
}
close_page() {
    kill "$browser_pid" 2>/dev/null && wait "$browser_pid" 2>/dev/null
}

# The caption as the window has it, its spaces as Orca speaks them: one sentence, or two.
caption_said() { # FROM
    tail -n +$(($1 + 1)) "$speech" | tr '\n' ' ' | tr -s ' ' |
        grep -q "Corvatel\. Moonbounce link budget, version [0-9]"
}

# Sends a key (xdotool's name) and waits until speech after it has stopped.
key() { # KEY
    echo "---- key $1" >>"$speech"
    from=$(lines)
    xdotool key --clearmodifiers "$1"
    wait_for_quiet "$from"
}
said_since() { tail -n +$((from + 1)) "$speech"; }
# Sends a key whose sentence comes once the change has settled, and waits for it (a pattern)
# and for the quiet after it; fails naming WHAT when it does not come.
key_says() { # KEY PATTERN WHAT
    echo "---- key $1" >>"$speech"
    from=$(lines)
    xdotool key --clearmodifiers "$1"
    wait_for_speech "$2" 15 "$from" || failed "$3"
    wait_for_quiet "$from"
}

for load in $(seq "$loads"); do
    echo "---- load $load" >>"$speech"
    from=$(lines)
    open_page
    # The window's name as it takes the focus, or the page's title once loaded, and then the
    # focus: the antenna slider.
    if ! wait_for_speech "Antenna gain, dBi horizontal slider" 30 "$from"; then
        failed "load $load: Orca did not read the focus"
    fi
    wait_for_quiet "$from"
    caption_said "$from" || failed "load $load: the caption was not spoken as the title"
    # Right after the load, with no Tab first: the antenna slider has the focus, and its
    # keys move it.
    key Right
    said_since | grep -qE "^[0-9.]+ dBi\.?$" || failed "load $load: Right moved nothing"
    [ "$load" -lt "$loads" ] && close_page
done

echo "---- Right held" >>"$speech"
from=$(lines)
xdotool keydown Right
for _ in $(seq 200); do
    [ "$(said_since | grep -cE "dBi")" -ge 3 ] && break
    sleep 0.05
done
xdotool keyup Right
wait_for_quiet "$from"
[ "$(said_since | grep -cE "^[0-9.]+ dBi\.?$")" -ge 3 ] ||
    failed "Right held did not step the slider again and again"
key Page_Down
said_since | grep -qE "^[0-9.]+ dBi\.?$" || failed "Page Down did not step the slider"

# The readouts on the way; Shift+Tab from the first control goes to the last one, and Tab
# back to the first.
key Tab
said_since | grep -q "read only entry G = " || failed "Tab did not reach the antenna readout"
key Tab
key Tab
said_since | grep -q "read only entry" || failed "Tab did not reach the power readout"
key shift+Tab
key shift+Tab
key shift+Tab
said_since | grep -q "Antenna gain, dBi horizontal slider" ||
    failed "Shift+Tab did not come back to the antenna slider"
key shift+Tab
said_since | grep -q "Swap Antenna Gain to Antenna Diameter (Dish only) check box" ||
    failed "Shift+Tab from the first control did not go round to the last"
key Tab
said_since | grep -q "Antenna gain, dBi horizontal slider" ||
    failed "Tab from the last control did not go round to the first"
# The window's command keys where the focus starts, then the dish mode and the warned
# antenna boxes, as Shift+Tab goes back round to them.
key_says alt+m "^Moon distance at [0-9-]+ [0-9:]+ UTC: [0-9,]+ km" "Alt+M did not say the moon"
key_says alt+c "^Budget copied as a table" "Alt+C did not say the budget was copied"
key_says alt+l "^Station copied as a link" "Alt+L did not say the station was copied"
key_says ctrl+r "^ ?144 MHz: echo [0-9.]+ dB" "Ctrl+R did not read the budget"
key shift+Tab
key_says space "Dish mode on: the slider sets the dish diameter" "Space did not say the dish mode"
key shift+Tab
key_says shift+Tab "^Antenna, 24000 MHz read only entry" "Shift+Tab did not reach the last antenna box"
said_since | grep -q "Moon-beam warning: the beam is narrower than the moon" ||
    failed "the 24000 MHz antenna box was not said to be warned"
if grep -qw "selected" "$speech"; then
    failed "a control was said to be selected: $(grep -w selected "$speech" | head -3 | tr '\n' '|')"
fi

cat "$speech"
cp "$speech" "$transcript"
if [ "${#failures[@]}" -gt 0 ]; then
    printf 'FAIL: %s\n' "${failures[@]}" >&2
    exit 1
fi
echo "$loads loads with the caption as the title; the slider keys at once after the load," \
    "pressed and held; Tab and Shift+Tab round the controls; the command keys, the dish mode" \
    "and a warned box said; no readout said to be selected"
