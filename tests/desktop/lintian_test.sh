#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Debian's own checker finds nothing to say about the package that CPack builds from this build
# tree: no error, warning, info or pedantic remark (`lintian --pedantic -I -E`).
# Usage: lintian_test.sh BUILD_DIR
set -uo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=installed_files.sh
. "$(dirname "$0")/installed_files.sh"

for tool in lintian cpack; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "FAIL: $tool is not installed (tools/test installs lintian)" >&2
        exit 1
    fi
done

build_package "$build" "$work/out" || exit 1
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "FAIL: cpack made ${#debs[@]} packages" >&2; exit 1; }

echo "lintian $(lintian --version | awk '{print $2}') on $(basename "${debs[0]}"):"
# Every tag is shown (no display limit); any line of the report is a failure.
lintian --pedantic --display-info --display-experimental --tag-display-limit 0 \
    "${debs[0]}" >"$work/lintian.log" 2>"$work/lintian.err"
status=$?
grep -v 'running with root privileges is not recommended' "$work/lintian.err" >&2
if [ -s "$work/lintian.log" ]; then
    cat "$work/lintian.log"
    echo "FAIL: lintian reports on the package" >&2
    exit 1
fi
if [ $status -ne 0 ]; then
    echo "FAIL: lintian ended with status $status" >&2
    exit 1
fi
echo "lintian reports nothing"
