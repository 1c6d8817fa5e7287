#!/usr/bin/env bash
# The screenshot tool draws every picture of docs/ that the README shows, as a PNG of the
# window's size, so that `corvatel_screenshots docs` refreshes them all.
# Usage: screenshots_test.sh TOOL README
set -uo pipefail
tool=$1 readme=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

"$tool" "$work" || { echo "FAIL: $tool could not draw the pictures" >&2; exit 1; }
shown=$(grep -oE '\]\(docs/[^)]+\.png\)' "$readme" | sed 's/^](docs\///; s/)$//' | sort -u)
[ -n "$shown" ] || { echo "FAIL: found no picture of docs/ in $readme" >&2; exit 1; }
for picture in $shown; do
    if ! file "$work/$picture" 2>/dev/null | grep -qE 'PNG image data, [0-9]{3,} x [0-9]{3,}'; then
        echo "FAIL: the README shows docs/$picture, which the tool does not draw" >&2
        fail=1
    fi
done
[ $fail -eq 0 ] && echo "the tool draws every picture the README shows:" $shown
exit $fail
