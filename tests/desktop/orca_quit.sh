#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The program used with Orca attached, as a blind user would, from start-up to Quit: slider
# keys, quick and held, then Tab to the Quit button and Space. In the sanitizer build this
# shows that nothing of ours leaks while a screen reader listens to the keys (Qt's bridge
# keeps copies of the keys it forwards; tests/lsan.supp says why that one is suppressed):
# the program must end with status 0 and report no error. Runs in an Orca session of its own
# (orca_session.sh), with LeakSanitizer's suppressions the SUPPRESSIONS files together.
# Usage: orca_quit.sh PROGRAM SUPPRESSIONS...
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../private_session.sh
. "$here/../private_session.sh"
if [ "${1:-}" != --in-session ]; then
    require_tools "xvfb, openbox, orca, speech-dispatcher, xdotool and at-spi2-core" Xvfb openbox \
        orca speech-dispatcher xdotool /usr/bin/python3 /usr/libexec/at-spi-bus-launcher || exit 1
fi
private_session "$0" "$@"
shift
program=$1
shift

# shellcheck source=orca_session.sh
. "$here/orca_session.sh"
cat "$@" >"$work/lsan.supp"
export LSAN_OPTIONS=suppressions=$work/lsan.supp:print_suppressions=0
start_orca_session
start_program "$program"

# Keys as Orca hears them: quick presses and a held key on the antenna slider.
from=$(lines)
xdotool key --delay 40 Right Right Right Right Right Right Right Right Left Left
xdotool keydown Right
sleep 1
xdotool keyup Right
wait_for_speech 'Echo |Echo levels' 20 "$from" || echo "note: no announcement after the keys" >&2
wait_for_quiet "$from"
# Tab to Quit, then Space.
quit=
for _ in $(seq 40); do
    from=$(lines)
    xdotool key Tab
    wait_for_quiet "$from"
    if tail -n +$((from + 1)) "$speech" | grep -qE '^Quit (push )?button'; then
        quit=1
        break
    fi
done
[ -n "$quit" ] || {
    echo "FAIL: Tab never reached the Quit button" >&2
    exit 1
}
# Space on Quit and keys typed on after it, as a user does who does not wait: the bridge holds
# each key until Orca has answered for it, so keys are still held when the window closes.
xdotool key --delay 0 space Right Right Right Right Right Right Right Right Right Right Right Right
status=
for _ in $(seq 600); do
    if ! kill -0 "$program_pid" 2>/dev/null; then
        wait "$program_pid"
        status=$?
        break
    fi
    sleep 0.05
done
program_pid_was=$program_pid
program_pid=
if [ -z "$status" ]; then
    kill "$program_pid_was"
    echo "FAIL: the program still runs 30 s after Quit" >&2
    exit 1
fi
if [ "$status" -ne 0 ] || grep -qE 'ERROR: (Address|Leak|Undefined)Sanitizer|runtime error' \
    "$work/program.log"; then
    cat "$work/program.log" >&2
    echo "FAIL: the program ended with status $status after Quit" >&2
    exit 1
fi
echo "the program ended with status 0 after Quit, with Orca attached"
