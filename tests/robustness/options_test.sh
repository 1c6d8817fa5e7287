#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The desktop program's options: a bad one, an unknown one, or two that contradict each other
# give one line on standard error and status 2, and no window; --help and --version print and
# end with status 0, with no display at all; and a station on the command line, among Qt's own
# options, shows every control's text as the panel on the fake window shows it for the same
# options (tests/robustness/station_texts.cpp). Offscreen, with the preloaded driver, which
# would print the platform if a window opened.
# Usage: options_test.sh PROGRAM APP_DRIVER STATION_TEXTS VERSION
set -uo pipefail
program=$1 driver=$2 station_texts=$3 version=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
fail=0

run() {
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C.UTF-8 \
        ASAN_OPTIONS="${ASAN_OPTIONS-}" LD_PRELOAD="$driver" CORVATEL_DRIVE="$1" \
        timeout 60 "$program" "${@:2}" >"$work/out" 2>"$work/err"
}

# name | arguments | status | the one line (standard error for 2, standard output for 0)
cases=(
    "PowerTooHigh|--power 5000|2|corvatel: --power takes a transmitter RF power from 1 to 1201 W, not \"5000\""
    "PowerNotANumber|--power=1,5|2|corvatel: --power takes a transmitter RF power from 1 to 1201 W, not \"1,5\""
    "AmongQtOptions|-platform offscreen --noise-temp 1000 -style Fusion|2|corvatel: --noise-temp takes a receiver noise temperature from 5 to 405 K, not \"1000\""
    "BandwidthNotInList|--bandwidth 1000|2|corvatel: --bandwidth takes a receiving bandwidth of 250, 500, 1500 or 2500 Hz, not \"1000\""
    "MoonNotADate|--moon 2027-13-01|2|corvatel: --moon takes now or a UTC instant from 1900 to 2100: 2027-01-05, 2027-01-05T03:00Z or 2027-01-05T03:00:30Z, not \"2027-13-01\""
    "Unknown|--frequency 432|2|corvatel: unknown option --frequency; corvatel --help lists the options"
    "MoonAndDistance|--moon now --distance 384400|2|corvatel: --moon and --distance cannot go together: both set the Earth–Moon distance"
    "DishAndYagi|--dish 3 --yagi-432|2|corvatel: --dish and --yagi-432 cannot go together: the 432 MHz Yagi option is one of the gain mode's"
    "Version|--version|0|corvatel $version"
    "Help|--help|0|Usage: corvatel [OPTION]..."
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name arguments expected_status expected <<<"$entry"
    # shellcheck disable=SC2086 # the arguments are a list of words
    run platform $arguments
    status=$?
    if [ "$expected_status" = 2 ]; then
        got=$(cat "$work/err") extra=$(cat "$work/out")
    else
        got=$(head -n 1 "$work/out") extra=$(cat "$work/err")
    fi
    if [ "$status" != "$expected_status" ] || [ "$got" != "$expected" ] || [ -n "$extra" ]; then
        echo "FAIL $name: expected status $expected_status and"$'\n'"  $expected" >&2
        echo "got status $status and:" >&2
        cat "$work/out" "$work/err" >&2
        fail=1
    fi
done

# The station among Qt's options, in either spelling, against the panel on the fake window.
# name | Qt's options, before | the station's options | Qt's options, after
stations=(
    "MeeusExample||--moon 1992-04-12|"
    "DishStation|-platform offscreen|--moon=2027-01-05T03:00Z --power 1000 --dish 3 --bandwidth 1500|-style Fusion"
    "GainStation|--platform offscreen|--gain 45.5 --yagi-432 --noise-temp 100 --rx-loss 0.5 --tx-loss 1.2 --distance 356400|"
)
for entry in "${stations[@]}"; do
    IFS='|' read -r name before options after <<<"$entry"
    # shellcheck disable=SC2086 # the options are lists of words
    "$station_texts" $options >"$work/expected" ||
        { echo "FAIL $name: station_texts failed" >&2; fail=1; continue; }
    # shellcheck disable=SC2086
    run texts $before $options $after
    status=$?
    if [ $status != 0 ] || [ -s "$work/err" ]; then
        echo "FAIL $name: status $status" >&2
        cat "$work/err" >&2
        fail=1
        continue
    fi
    while IFS= read -r line; do
        grep -qxF -- "$line" "$work/out" ||
            { echo "FAIL $name: the window has no \"$line\"; it shows $(grep -F -- "${line%%=*}=" "$work/out")" >&2; fail=1; }
    done <"$work/expected"
done

# Meeus's example: 368,409.7 km at 0h TD, 58 s after 0h UTC; within a few km.
run texts --moon 1992-04-12
km=$(sed -n 's/^Text2=Dist\. = \([0-9]*\) km.*/\1/p' "$work/out")
if [ -z "$km" ] || [ "$km" -lt 368405 ] || [ "$km" -gt 368414 ]; then
    echo "FAIL MeeusDistance: Text2 shows $(grep '^Text2=' "$work/out")" >&2
    fail=1
fi

[ $fail -eq 0 ] && echo "every option is taken or refused in one line with status 2"
exit $fail
