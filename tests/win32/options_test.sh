#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# corvatel.exe takes the desktop program's options: a bad one, an unknown one, or two that
# contradict each other give one line on standard error and status 2, with no window (the
# program would otherwise wait for it to close); --help and --version print and end with 0.
# In the test run's Wine session (wine_session.sh).
# Usage: options_test.sh WORKDIR PROGRAM VERSION
set -uo pipefail
here=$(dirname "$0")
work=$(realpath -m "$1") program=$2 version=$3
# shellcheck source=wine_env.sh
. "$here/wine_env.sh"
wine_env "$work"
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
fail=0

# name | arguments | status | the one line (standard error for 2, standard output for 0)
cases=(
    "PowerTooHigh|--power 5000|2|corvatel: --power takes a transmitter RF power from 1 to 1201 W, not \"5000\""
    "DishAndGain|--dish=3 --gain 30|2|corvatel: --dish and --gain cannot go together: a dish's gain follows from its diameter"
    "Unknown|--frequency 432|2|corvatel: unknown option --frequency; corvatel --help lists the options"
    "Version|--version|0|corvatel $version"
    "Help|--help|0|Usage: corvatel [OPTION]..."
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name arguments expected_status expected <<<"$entry"
    # shellcheck disable=SC2086 # the arguments are a list of words
    timeout 60 wine "$program" $arguments >"$out" 2>"$err" </dev/null
    status=$?
    if [ "$expected_status" = 2 ]; then
        got=$(tr -d '\r' <"$err") extra=$(tr -d '\r' <"$out")
    else
        got=$(tr -d '\r' <"$out" | head -n 1) extra=$(tr -d '\r' <"$err")
    fi
    if [ "$status" != "$expected_status" ] || [ "$got" != "$expected" ] || [ -n "$extra" ]; then
        echo "FAIL $name: expected status $expected_status and"$'\n'"  $expected" >&2
        echo "got status $status and:" >&2
        cat "$out" "$err" >&2
        fail=1
    fi
done
[ $fail -eq 0 ] && echo "corvatel.exe takes or refuses every option as the desktop program does"
exit $fail
