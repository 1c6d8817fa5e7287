#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a Windows test program under wine64 in the test run's Wine session
# (tests/win32/wine_session.sh), with its exit status. Its output goes through a file: the
# processes that Wine keeps running beside it (the desktop, the services) hold on to what they
# were started with, and CTest would wait for them.
# Usage: wine_run.sh WORKDIR PROGRAM ARGS...
set -euo pipefail
here=$(dirname "$0")
work=$(realpath -m "$1")
shift
# shellcheck source=wine_env.sh
. "$here/wine_env.sh"
wine_env "$work"
out=$(mktemp)
trap 'rm -f "$out"' EXIT
status=0
wine "$@" >"$out" 2>&1 </dev/null || status=$?
tr -d '\r' <"$out"
exit "$status"
