#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs reader_bench with a screen reader attached: on an X server, D-Bus session, accessibility
# bus and Orca of its own (tests/desktop/orca_session.sh), which touch nothing of the machine's
# desktop or of another Orca. Returns the benchmark's status.
# Usage: reader_bench.sh READER_BENCH
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../tests/private_session.sh
. "$here/../tests/private_session.sh"
if [ "${1:-}" != --in-session ]; then
    require_tools "xvfb, openbox, orca, speech-dispatcher and at-spi2-core" Xvfb openbox orca \
        speech-dispatcher /usr/bin/python3 /usr/libexec/at-spi-bus-launcher || exit 1
fi
private_session "$0" "$@"
shift

# shellcheck source=../tests/desktop/orca_session.sh
. "$here/../tests/desktop/orca_session.sh"
start_orca_session
QT_QPA_PLATFORM=xcb "$1"
