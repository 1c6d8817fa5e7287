#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The screenshot tool draws every picture of docs/ that the README shows, as a PNG of the
# window's size: the classic window offscreen, and the desktops' dark schemes through their
# own mechanisms (desktop_screenshots.sh). With DIR it draws them there (tools/screenshots
# passes docs/), else into a scratch directory.
# Usage: screenshots_test.sh TOOL README [DIR]
set -uo pipefail
tool=$1 readme=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=${3:-$work/pictures}
mkdir -p "$out"
fail=0

"$tool" "$out" || { echo "FAIL: $tool could not draw the pictures" >&2; exit 1; }
bash "$here/desktop_screenshots.sh" "$tool" "$out" ||
    { echo "FAIL: the desktops' dark schemes could not be drawn" >&2; exit 1; }
shown=$(grep -oE '\]\(docs/[^)]+\.png\)' "$readme" | sed 's/^](docs\///; s/)$//' | sort -u)
[ -n "$shown" ] || { echo "FAIL: found no picture of docs/ in $readme" >&2; exit 1; }
for picture in $shown; do
    # The Windows program's pictures come from the Windows build (tests/win32/screenshot.sh).
    [[ $picture == *-windows.png ]] && continue
    # The page on a phone comes from the page's narrow layout test (tests/web/narrow_test.py).
    [[ $picture == *-phone.png ]] && continue
    if ! file "$out/$picture" 2>/dev/null | grep -qE 'PNG image data, [0-9]{3,} x [0-9]{3,}'; then
        echo "FAIL: the README shows docs/$picture, which the tool does not draw" >&2
        fail=1
    fi
done
[ $fail -eq 0 ] && echo "the tool draws every picture the README shows:" $shown
exit $fail
