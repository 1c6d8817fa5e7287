# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash

# Sourced by the Orca tests, inside their own D-Bus session (../private_session.sh): a work
# directory, home and runtime directory of their own; speech-dispatcher writing each utterance
# to $speech, and with the time it was spoken to $timed, instead of a sound card; an X server,
# a window manager, the accessibility bus and an Orca of their own (own_orca.py), which neither
# sees nor touches any other Orca. Then the program, with its window in $window once Orca has
# read its focus. Everything started ends when the script exits. Waits are on speech, never
# for a fixed time.
# Usage: start_orca_session; start_program PROGRAM

orca_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../private_session.sh
. "$orca_here/../private_session.sh"
# shellcheck source=../x_server.sh
. "$orca_here/../x_server.sh"

work=$(mktemp -d)
speech=$work/speech.txt
timed=$work/timed.txt
pids=()
orca_pid=
program_pid=
orca_cleanup() {
    local pid
    if [ -s "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid" ]; then
        pids+=("$(cat "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid")")
    fi
    for pid in $program_pid "${pids[@]}"; do
        kill "$pid" 2>/dev/null && kill -CONT "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap orca_cleanup EXIT

lines() { wc -l <"$speech"; }
# Waits until PATTERN is spoken after line FROM of the transcript, for SECONDS at most.
wait_for_speech() { # PATTERN SECONDS [FROM]
    local _
    for _ in $(seq $(($2 * 20))); do
        tail -n +$((${3:-0} + 1)) "$speech" | grep -qE -- "$1" && return 0
        sleep 0.05
    done
    return 1
}
# Waits until something is spoken after line FROM, and then until speech has stopped: no new
# utterance for half a second (Orca speaks a stop in a burst of utterances).
wait_for_quiet() { # FROM
    local count last=-1 still=0 _
    for _ in $(seq 400); do
        count=$(lines)
        if [ "$count" -gt "$1" ] && [ "$count" -eq "$last" ]; then
            still=$((still + 1))
            [ "$still" -ge 10 ] && return 0
        else
            still=0
        fi
        last=$count
        sleep 0.05
    done
    return 1
}

start_orca_session() {
    # A home of the test's own: speech-dispatcher's configuration, Orca's settings, no sound.
    export HOME=$work/home XDG_CONFIG_HOME=$work/config
    export XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
    mkdir -p "$HOME" "$XDG_CONFIG_HOME/speech-dispatcher/modules" "$XDG_DATA_HOME" \
        "$XDG_CACHE_HOME"
    private_runtime_dir "$work"
    : >"$speech"
    : >"$timed"
    printf '%s\n' '#!/bin/sh' \
        "printf '%s\\n' \"\$1\" >>'$speech'" \
        "printf '%s %s\\n' \"\$(date +%s.%N)\" \"\$1\" >>'$timed'" >"$work/say"
    chmod +x "$work/say"
    # speech-dispatcher will not start without an audio output; libao's null driver is one.
    echo default_driver=null >"$HOME/.libao"
    cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<CONF
AddModule "file" "sd_generic" "file.conf"
DefaultModule file
LanguageDefaultModule "en" "file"
DefaultLanguage "en"
AudioOutputMethod "libao"
CONF
    # The generic module runs a command for each utterance, with the text in \$DATA.
    cat >"$XDG_CONFIG_HOME/speech-dispatcher/modules/file.conf" <<CONF
GenericExecuteSynth "$work/say \'\$DATA\'"
GenericCmdDependency "sh"
AddVoice "en" "MALE1" "en"
GenericLanguage "en" "en" "utf-8"
CONF

    start_xvfb "$work" || exit 1
    pids+=("$xvfb_pid")
    # Without a window manager Orca never sees the window take the focus.
    openbox >"$work/wm.log" 2>&1 &
    pids+=($!)
    start_accessibility_bus "$work" || exit 1
    pids+=("$bus_pid")

    # ORCA_DEBUG_FILE, where set, gets Orca's own trace of the events it heard (slower: a race
    # between the page's events may then go the other way).
    /usr/bin/python3 "$orca_here/own_orca.py" ${ORCA_DEBUG_FILE:+"--debug-file=$ORCA_DEBUG_FILE"} \
        >"$work/orca.log" 2>&1 &
    orca_pid=$!
    pids+=("$orca_pid")
    if ! wait_for_speech "Screen reader on" 60; then
        echo "FAIL: Orca did not start speaking" >&2
        cat "$work/orca.log" >&2
        exit 1
    fi
}

# Starts PROGRAM, its output in $work/program.log, and waits until Orca has read the focus.
start_program() { # PROGRAM
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$1" \
        >"$work/program.log" 2>&1 &
    program_pid=$!
    window=$(timeout 60 xdotool search --sync --name "^ Corvatel\\." | head -1)
    if [ -z "$window" ]; then
        echo "FAIL: the window did not show" >&2
        exit 1
    fi
    # The window may be found before it is mapped, on a slow or busy machine: activate it
    # until Orca reads the focus.
    for _ in $(seq 20); do
        xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus "$window"
        if wait_for_speech "scroll bar" 4; then
            wait_for_quiet 0
            return 0
        fi
    done
    echo "FAIL: Orca did not read the focus" >&2
    exit 1
}
