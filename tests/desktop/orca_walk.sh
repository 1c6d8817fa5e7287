#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# What a blind user hears: Corvatel walked with the Orca screen reader, with Orca's speech
# written to a file by speech-dispatcher instead of a sound card. The walk: a slider step, every
# Tab stop of the focus cycle (with a choice of bandwidth on the way), the switch to dish mode,
# a step in it, the key that reads the whole budget, an arrow key held down for two seconds, a
# drag of the thumb and eight quick presses; then the command keys, Alt+M, Alt+C and Alt+L, with
# what each put on the clipboard. Everything runs on an X server, window manager,
# D-Bus session, runtime directory, home and accessibility bus of the test's own, with an Orca
# of its own that neither sees nor touches any other (own_orca.py). Every step waits for
# speech, never a fixed time (orca_session.sh). Prints the transcript, copies it to TRANSCRIPT, and checks that
# each stop was spoken, each change announced once, every unit heard, and that the clipboard
# holds the distance the Moon key said and the station as a command line.
# Usage: orca_walk.sh PROGRAM TRANSCRIPT
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../private_session.sh
. "$here/../private_session.sh"
if [ "${1:-}" != --in-session ]; then
    require_tools "xvfb, openbox, orca, speech-dispatcher, xdotool, xclip and at-spi2-core" Xvfb \
        openbox orca speech-dispatcher xdotool xclip /usr/bin/python3 \
        /usr/libexec/at-spi-bus-launcher || exit 1
fi
private_session "$0" "$@"
shift
program=$1
transcript=$2

# shellcheck source=orca_session.sh
. "$here/orca_session.sh"
start_orca_session
start_program "$program"

# What an announcement begins with: Orca 43 (Debian 12) speaks it as a notification, Orca 48
# (Debian 13) as it stands.
announcement='^(notification )?(Echo [0-9]+ MHz|Echo levels unchanged|Verdict [0-9]+ MHz|Moon-beam warning|Beam narrower|No beam narrower|Dish mode|432 MHz as|Bandwidth|144 MHz: echo|Moon distance at|Budget copied|Station copied)'
announced() { grep -cE "$announcement" "$speech"; }
now() { date +%s.%N; }
step_end=() # per step: when its last key went
step_name=()
# Sends one step (a name and a command that sends its keys or mouse moves) and waits for what
# follows it: an announcement for a change, speech for a move of the focus.
step() { # NAME COMMAND...
    local name=$1 from before
    shift
    echo "---- $name" >>"$speech"
    from=$(lines)
    before=$(announced)
    "$@"
    step_end+=("$(now)")
    step_name+=("$name")
    case $name in
        "key Tab" | "key shift+Tab") wait_for_quiet "$from" ;;
        *)
            # A change is announced once its results settle; then speech stops.
            for _ in $(seq 200); do
                [ "$(announced)" -gt "$before" ] && break
                sleep 0.05
            done
            wait_for_quiet "$from"
            ;;
    esac
}
key() { xdotool key --clearmodifiers "$@"; }
hold() { # KEY SECONDS: the key held down, repeating as the X server repeats it
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
}
drag() { # the antenna slider's thumb, from its left end, 20 px at a time
    local x
    xdotool mousemove --window "$window" 38 240 mousedown 1
    for x in $(seq 48 20 288); do
        xdotool mousemove --window "$window" "$x" 240
        sleep 0.05
    done
    xdotool mouseup 1
}

# The focus cycle has 38 stops; from HScroll2, 37 Tabs reach Check2. The bandwidth list is the
# sixth stop.
step "key Right" key Right
for n in $(seq 37); do
    step "key Tab" key Tab
    if [ "$n" -eq 6 ]; then
        step "key Down on the bandwidth" key Down
    fi
done
step "key space" key space
step "key Right" key Right
step "key ctrl+r" key ctrl+r
step "key Right held for 2 s" hold Right 2
step "key Tab" key Tab
step "key shift+Tab" key shift+Tab
step "key Home" key Home
step "drag" drag
step "key Right 8 times" key --delay 80 Right Right Right Right Right Right Right Right
# What a command key put on the clipboard, as another program pastes it.
pasted() { xclip -out -selection clipboard 2>/dev/null; }
step "key alt+m" key alt+m
step "key alt+c" key alt+c
table=$(pasted)
step "key alt+l" key alt+l
station=$(pasted)
cp "$speech" "$transcript"
cat "$speech"
printf 'Pasted after Alt+C:\n%s\nPasted after Alt+L:\n%s\n' "$table" "$station"

# The checks: what was said between one step and the next.
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}
said_after() { # N: the speech after the N-th step (1-based)
    awk -v n="$1" '/^---- /{k++; next} k==n' "$speech"
}
step_number() { # NAME: the number of the first step of that name
    awk -v name="---- $1" '/^---- /{k++; if ($0 == name) { print k; exit } }' "$speech"
}
once() { # N WHAT: exactly one announcement after step N
    local count
    count=$(said_after "$1" | grep -cE "$announcement")
    [ "$count" -eq 1 ] || fail "$2 was announced $count times"
}
stops=$(grep -c '^---- key Tab' "$speech")
[ "$stops" -eq 38 ] || fail "$stops Tab stops in the transcript, 38 sent"
for n in $(seq "$(grep -c '^---- ' "$speech")"); do
    [ -n "$(said_after "$n" | tr -d '[:space:]')" ] || fail "Orca said nothing after step $n"
done
said_after 1 | grep -qE '^(notification )?Echo [0-9]+ MHz' || fail "no result announced after the first move"
once 1 "the first move"
said_after "$(step_number "key Down on the bandwidth")" | grep -qE "Bandwidth [0-9]+ Hz" ||
    fail "the bandwidth chosen is not said"
space=$(step_number "key space")
said_after "$space" | grep -q 'Dish mode on' || fail "the switch to dish mode does not say the mode"
said_after "$space" | grep -q 'Beam narrower than the moon on 10368 MHz, 24000 MHz' ||
    fail "the switch to dish mode does not announce the moon-beam warnings"
said_after $((space + 1)) | grep -qE "$announcement" || fail "no result announced after the move in dish mode"
said_after "$(step_number "key ctrl+r")" | grep -q '24000 MHz: echo' || fail "Ctrl+R does not read the budget"
once "$(step_number "key Right held for 2 s")" "a held key"
once "$(step_number "drag")" "a drag"
once "$(step_number "key Right 8 times")" "eight quick presses"
# Units: every slider's value and every readout's column and unit.
for unit in km W K dB m dBi; do
    grep -qE "[0-9] $unit( |\.|\$)" "$speech" || fail "no slider value heard in $unit"
done
grep -q 'Echo level in dB, verdict: ' "$speech" || fail "an echo readout does not say its column, unit and verdict"
# Orca 48 leaves out a description that its name already says.
grep -qE 'Path attenuation( in dB|, [0-9]+ MHz, dB)' "$speech" ||
    fail "a path attenuation readout does not say its column and unit"
! grep -qiE 'selected' "$speech" || fail "a box is read as selected or unselected"
# The Moon key says the distance the window then shows, which the copied table's first row
# gives as the readout has it.
moon=$(said_after "$(step_number "key alt+m")" |
    sed -nE 's/^(notification )?Moon distance at [0-9-]+ [0-9:]+ UTC: ([0-9,]+) km\.?$/\2/p')
[ -n "$moon" ] || fail "Alt+M does not say the Moon's distance"
once "$(step_number "key alt+m")" "the Moon key"
grep -qE "^Distance: +Dist\. = ${moon//,/} km " <<<"$table" ||
    fail "the copied table does not show the distance said ($moon km): $(head -2 <<<"$table")"
said_after "$(step_number "key alt+c")" |
    grep -qE '^(notification )?Budget copied as a table' ||
    fail "Alt+C does not say that the budget was copied"
grep -qE '^24000 MHz +[0-9.]+ +[0-9.]+ ' <<<"$table" || fail "the copied table has no 24000 MHz row"
said_after "$(step_number "key alt+l")" |
    grep -qE '^(notification )?Station copied as a command line' ||
    fail "Alt+L does not say that the station was copied"
# The walk ends in the dish mode with a bandwidth chosen: both are in the line.
grep -qE '^corvatel --moon [0-9-]+T[0-9:]+Z( --[a-z0-9-]+ [0-9.]+)+$' <<<"$station" &&
    grep -qE ' --dish [0-9.]+( |$)' <<<"$station" && grep -qE ' --bandwidth 1500( |$)' <<<"$station" ||
    fail "the copied station is not the window's command line: $station"
# How soon each announcement came after the step's last key, and each focus echo (not Orca's
# echo of the key itself) after its Tab: printed, not checked, as a test asserts no time.
echo "From the last key to the first announcement:"
slowest_echo=0
for i in "${!step_name[@]}"; do
    case ${step_name[$i]} in
        "key Tab" | "key shift+Tab")
            slowest_echo=$(awk -v t="${step_end[$i]}" -v slowest="$slowest_echo" \
                '$1 >= t { s = $0; sub(/^[^ ]+ /, "", s); if (s ~ /^(tab|left shift) *$/) next
                           d = $1 - t; print (d > slowest ? d : slowest); exit }
                 END { if (NR == 0) print slowest }' "$timed")
            continue
            ;;
    esac
    # From the step's last key, and from the utterance before the announcement: the last value
    # Orca read, which is as late as the window's last change, or later.
    first=$(awk -v t="${step_end[$i]}" -v re="$announcement" \
        '{ s = $0; sub(/^[^ ]+ /, "", s) }
         $1 >= t && s ~ re { printf "%.2f s, %.2f s after the last value read\n", $1 - t, $1 - last; exit }
         { last = $1 }' "$timed")
    echo "  ${step_name[$i]}: ${first:-none}"
done
echo "Slowest focus echo after a Tab: $slowest_echo s"
exit $status
