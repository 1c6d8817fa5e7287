#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# What a blind user hears: Corvatel walked with the Orca screen reader, every Tab stop of the
# focus cycle, a slider move, the switch to dish mode and a move in it, with Orca's speech
# written to a file by speech-dispatcher instead of a sound card. Everything runs on an X
# server, window manager, D-Bus session and accessibility bus of the test's own. Prints the
# transcript, copies it to TRANSCRIPT, and checks that each stop was spoken and each change
# announced.
# Usage: orca_walk.sh PROGRAM TRANSCRIPT
set -uo pipefail

if [ "${1:-}" != --in-session ]; then
    for tool in Xvfb openbox orca speech-dispatcher xdotool dbus-run-session \
        /usr/libexec/at-spi-bus-launcher; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "FAIL: $tool is missing (tools/deps.sh lists the test packages)" >&2
            exit 1
        fi
    done
    exec dbus-run-session -- "$0" --in-session "$@"
fi
shift
program=$1
transcript=$2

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

# A home of the test's own: speech-dispatcher's configuration, Orca's settings, no sound.
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config
export XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
mkdir -p "$HOME" "$XDG_CONFIG_HOME/speech-dispatcher/modules" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
speech=$work/speech.txt
: >"$speech"
# speech-dispatcher will not start without an audio output; libao's null driver is one.
echo default_driver=null >"$HOME/.libao"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<EOF
AddModule "file" "sd_generic" "file.conf"
DefaultModule file
LanguageDefaultModule "en" "file"
DefaultLanguage "en"
AudioOutputMethod "libao"
EOF
# The generic module runs a command for each utterance, with the text in \$DATA.
cat >"$XDG_CONFIG_HOME/speech-dispatcher/modules/file.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' \'\$DATA\' >> $speech"
GenericCmdDependency "printf"
AddVoice "en" "MALE1" "en"
GenericLanguage "en" "en" "utf-8"
EOF

# shellcheck source=../x_server.sh
. "$(dirname "$0")/../x_server.sh"
start_xvfb "$work" || exit 1
pids+=("$xvfb_pid")

# Without a window manager Orca never sees the window take the focus.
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

orca --replace >"$work/orca.log" 2>&1 &
pids+=($!)
if ! wait_for_speech "Screen reader on" 60; then
    echo "FAIL: Orca did not start speaking" >&2
    cat "$work/orca.log" >&2
    exit 1
fi

QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$program" \
    >"$work/program.log" 2>&1 &
pids+=($!)
window=$(timeout 60 xdotool search --sync --name Corvatel | head -1)
[ -n "$window" ] || { echo "FAIL: the window did not show" >&2; exit 1; }
# The window may be found before it is mapped, on a slow or busy machine: activate it until
# Orca reads the focus.
read_focus=
for _ in $(seq 20); do
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus "$window"
    if wait_for_speech "scroll bar" 4; then
        read_focus=1
        break
    fi
done
[ -n "$read_focus" ] || { echo "FAIL: Orca did not read the focus" >&2; exit 1; }
sleep 1

# The focus cycle has 38 stops; from HScroll2, 37 Tabs reach Check2.
keys=(Right)
for _ in $(seq 37); do keys+=(Tab); done
keys+=(space Right)
# What an announcement begins with: Orca 43 (Debian 12) speaks it as a notification, Orca 48
# (Debian 13) as it stands.
announcement='^(notification )?(Echo [0-9]+ MHz|Echo levels unchanged|Verdict [0-9]+ MHz|Moon-beam warning|Beam narrower)'
announced() { grep -cE "$announcement" "$speech"; }
for key in "${keys[@]}"; do
    echo "---- key $key" >>"$speech"
    before=$(announced)
    xdotool key --clearmodifiers "$key"
    if [ "$key" = Tab ]; then
        sleep 1.2
        continue
    fi
    # A change is announced once its results settle; Orca may take a while over the events
    # of the mode switch, which rewrites most of the window. Then a little longer, in case a
    # second announcement follows.
    for _ in $(seq 100); do
        [ "$(announced)" -gt "$before" ] && break
        sleep 0.1
    done
    sleep 1.5
done
cp "$speech" "$transcript"
cat "$speech"

# The checks: what was said between one key and the next.
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}
said_after() {  # N: the speech after the N-th key (1-based)
    awk -v n="$1" '/^---- key /{k++; next} k==n' "$speech"
}
stops=$(grep -c '^---- key Tab' "$speech")
[ "$stops" -eq 37 ] || fail "$stops Tab stops in the transcript, 37 sent"
for n in $(seq 2 38); do
    [ -n "$(said_after "$n" | tr -d '[:space:]')" ] || fail "Orca said nothing at Tab stop $((n - 1))"
done
said_after 1 | grep -qE '^(notification )?Echo [0-9]+ MHz' || fail "no result announced after the first move"
[ "$(said_after 1 | grep -cE "$announcement")" -eq 1 ] || fail "the first move was announced more than once"
said_after 39 | grep -q 'Dish' || fail "the switch to dish mode does not say the mode"
said_after 39 | grep -q 'Beam narrower than the moon on 10368 MHz, 24000 MHz' ||
    fail "the switch to dish mode does not announce the moon-beam warnings"
said_after 40 | grep -qE "$announcement" || fail "no result announced after the move in dish mode"
# The dash of "Earth–Moon" reaches the file as the speech module's locale writes it.
grep -q 'Moon distance, km scroll bar' "$speech" || fail "the distance slider is not read with its unit"
grep -qE 'Default Parameter Settings (push )?button' "$speech" || fail "Command1 is not read by its caption"
grep -q '1296 MHz text' "$speech" || fail "a band's readouts are not read with their band"
exit $status
