#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# What Orca says of the page in Chromium as its keys are pressed, tried by hand
# (docs/accessibility.md; orca_page.sh is the walk of its loads and its Tab order): an X
# server, window manager, D-Bus session, accessibility bus, speech-dispatcher writing its speech to a
# file, Orca and a local server, all of this script's own; Chromium in app mode on SITE. Orca
# reads the page as it loads, then hears the keys below: the power slider and its readout,
# the dish mode, the budget on Ctrl+R, then back round the Tab order through the warned
# antenna boxes to the last echo readout and its verdict. With --commands, the window's
# command keys instead: Alt+M, Alt+C, Alt+L and Ctrl+R where the focus starts, the dish mode,
# Shift+Tab through the warned antenna boxes to the last echo readout, and the four keys again.
# Prints the transcript.
# Usage: orca_page_commands.sh SITE [--commands]   (build/web/site, after tools/web --build-only)
set -uo pipefail
if [ "${1:-}" != --in-session ]; then
    exec dbus-run-session -- "$0" --in-session "$@"
fi
site=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    if [ -s "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid" ]; then
        pids+=("$(cat "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid")")
    fi
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT

export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config
export XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
mkdir -p "$HOME" "$XDG_CONFIG_HOME/speech-dispatcher/modules" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
speech=$work/speech.txt
: >"$speech"
echo default_driver=null >"$HOME/.libao"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<EOF
AddModule "file" "sd_generic" "file.conf"
DefaultModule file
LanguageDefaultModule "en" "file"
DefaultLanguage "en"
AudioOutputMethod "libao"
EOF
cat >"$XDG_CONFIG_HOME/speech-dispatcher/modules/file.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' \'\$DATA\' >> $speech"
GenericCmdDependency "printf"
AddVoice "en" "MALE1" "en"
GenericLanguage "en" "en" "utf-8"
EOF

# shellcheck source=../x_server.sh
. "$here/../x_server.sh"
start_xvfb "$work" || exit 1
pids+=("$xvfb_pid")
openbox >"$work/wm.log" 2>&1 &
pids+=($!)
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
pids+=($!)

wait_for_speech() {  # PATTERN SECONDS
    local _
    for _ in $(seq $(($2 * 10))); do
        grep -q -- "$1" "$speech" && return 0
        sleep 0.1
    done
    return 1
}

# Orca on this script's own session bus; never --replace, which would end the user's.
orca >"$work/orca.log" 2>&1 &
pids+=($!)
wait_for_speech "Screen reader on" 60 || { echo "Orca did not start" >&2; exit 1; }

python3 -u -m http.server --bind 127.0.0.1 --directory "$site" 0 >"$work/server.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    port=$(sed -n 's/.* port \([0-9]*\) .*/\1/p' "$work/server.log")
    [ -n "$port" ] && break
    sleep 0.1
done
[ -n "$port" ] || { echo "the server did not start" >&2; exit 1; }
sandbox=()
# Chromium's sandbox needs a user namespace, which root and a chroot do not get.
{ [ "$(id -u)" -ne 0 ] && unshare --user true 2>/dev/null; } || sandbox=(--no-sandbox --test-type)
chromium "${sandbox[@]}" --user-data-dir="$work/profile" --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --force-renderer-accessibility --disable-gpu --window-size=900,700 \
    --app="http://127.0.0.1:$port/" >"$work/chromium.log" 2>&1 &
pids+=($!)
wait_for_speech "Finished loading Corvatel" 60 || { echo "Orca did not read the page" >&2; exit 1; }
window=$(timeout 60 xdotool search --sync --name Corvatel | head -1)
xdotool windowactivate --sync "$window" >/dev/null 2>&1
# Orca reads the whole page once it has loaded; the keys wait for the end of it.
wait_for_speech "statusbar" 60
keys=(Tab Tab Tab shift+Tab Page_Down Right Right Right Tab shift+Tab shift+Tab shift+Tab
    shift+Tab space ctrl+r shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
    shift+Tab shift+Tab shift+Tab)
if [ "${3:-}" = --commands ]; then
    keys=(alt+m alt+c alt+l ctrl+r shift+Tab space shift+Tab shift+Tab shift+Tab shift+Tab
        shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab alt+m alt+c alt+l ctrl+r)
fi
for key in "${keys[@]}"; do
    echo "---- key $key" >>"$speech"
    xdotool key --clearmodifiers "$key"
    sleep 3  # an announcement comes 700 ms after the change, and Orca speaks it after that
done
cat "$speech"
