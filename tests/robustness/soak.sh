#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# A soak: long random use of the window in the release build, one seed per core, a third of
# them each in the C locale, de_DE.UTF-8 and tr_TR.UTF-8. Builds the release preset, runs the
# seeds side by side, and prints each seed's progress and result, then the totals; exits 1
# if any seed failed or timed out, naming the seed and the command that replays it. The whole
# output of each seed is kept in build/release/soak/.
# CORVATEL_SOAK_BUILD names another build tree whose random_events_test is already built, and
# which is neither configured nor built again (the test command runs a short soak so).
# Usage: tests/robustness/soak.sh [EVENTS [JOBS [FIRST_SEED]]]
#   EVENTS      events in all, shared out among the seeds (1000000)
#   JOBS        seeds, run at once (the number of cores)
#   FIRST_SEED  the first seed; the others follow it (1001)
set -euo pipefail
cd "$(dirname "$0")/../.."

events=${1:-1000000}
jobs=${2:-$(nproc)}
first=${3:-1001}
per_seed=$(((events + jobs - 1) / jobs))
build=${CORVATEL_SOAK_BUILD:-build/release}
out=$build/soak

if [ -z "${CORVATEL_SOAK_BUILD:-}" ]; then
    echo "soak: building the release preset ($build)"
    cmake --preset release >/dev/null
    cmake --build --preset release -j"$(nproc)" --target random_events_test >/dev/null
fi
locales=$build/soak-locales
bash tests/make_locales.sh "$locales" de_DE.UTF-8 tr_TR.UTF-8 >/dev/null
rm -rf "$out"
mkdir -p "$out"

echo "soak: $jobs seeds from $first, $per_seed events each, $((per_seed * jobs)) in all," \
    "on $(nproc) cores of $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
logs=()
for ((i = 0; i < jobs; i++)); do
    logs+=("$out/seed-$((first + i)).log")
    : >"${logs[i]}"
done
start=$(date +%s)
pids=()
for ((i = 0; i < jobs; i++)); do
    seed=$((first + i))
    case $((i % 3)) in
        0) locale= ;;
        1) locale=de_DE.UTF-8 ;;
        2) locale=tr_TR.UTF-8 ;;
    esac
    (
        status=0
        env ${locale:+LOCPATH=$locales LC_ALL=$locale} CORVATEL_SEED=$seed \
            CORVATEL_EVENTS=$per_seed QT_QPA_PLATFORM=offscreen \
            "$build/tests/robustness/random_events_test" >"$out/seed-$seed.log" 2>&1 || status=$?
        echo "$status" >"$out/seed-$seed.status"
    ) &
    pids+=($!)
done
# The seeds' own lines (progress every 30 s, the result, a failure's replay) as they come.
tail -q -n +1 -F "${logs[@]}" 2>/dev/null > >(grep --line-buffered -E '^seed|replay:') &
tail_pid=$!
for pid in "${pids[@]}"; do
    wait "$pid" || true
done
sleep 1
kill "$tail_pid" 2>/dev/null || true
wait "$tail_pid" 2>/dev/null || true
seconds=$(($(date +%s) - start))

failed=0
for ((i = 0; i < jobs; i++)); do
    seed=$((first + i))
    status=$(cat "$out/seed-$seed.status" 2>/dev/null || echo "none")
    if [ "$status" != 0 ]; then
        failed=$((failed + 1))
        echo "soak: seed $seed FAILED (status $status); its output: $out/seed-$seed.log"
        grep -E 'replay:' "$out/seed-$seed.log" || true
    fi
done
total=$((per_seed * jobs))
if [ "$failed" -eq 0 ]; then
    echo "soak: $total events over $jobs seeds in $seconds s" \
        "($((total / (seconds > 0 ? seconds : 1))) events/s), $jobs passed, 0 failed"
else
    echo "soak: $total events asked over $jobs seeds, $seconds s: $((jobs - failed)) passed," \
        "$failed failed"
    exit 1
fi
