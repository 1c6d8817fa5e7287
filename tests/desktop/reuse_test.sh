#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Every file of the tree says who holds its copyright and under which licence, in a header or in
# REUSE.toml, and the licence's text is there: `reuse lint` passes. It lints a copy of the
# tree's own files (those git tracks or would track), so build directories never count.
# reuse before 4.0 (Debian 12 has 1.1) does not read REUSE.toml; for it, the copy gets the same
# annotations as a .reuse/dep5 file, the form it reads.
# Usage: reuse_test.sh SOURCE_DIR
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! command -v reuse >/dev/null 2>&1; then
    echo "FAIL: reuse is not installed (Debian package reuse; tools/test installs it)" >&2
    exit 1
fi

mkdir "$work/tree"
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$source" ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do
            # A tracked file deleted in the work tree is not part of it.
            if [ -e "$source/$file" ] || [ -L "$source/$file" ]; then
                (cd "$source" && cp --parents --no-dereference "$file" "$work/tree")
            fi
        done
else
    (cd "$source" && tar --exclude=./build -cf - .) | tar -C "$work/tree" -xf -
fi
[ -f "$work/tree/REUSE.toml" ] || { echo "FAIL: no REUSE.toml in $source" >&2; exit 1; }

# "reuse 1.1.2" on Debian 12, "reuse, version 5.0.2" on Debian 13.
release=$(reuse --version | head -n 1 | grep -oE '[0-9]+(\.[0-9]+)+' | head -n 1)
major=${release%%.*}
if [ "${major:-0}" -lt 4 ]; then
    mkdir "$work/tree/.reuse"
    /usr/bin/python3 - "$work/tree/REUSE.toml" >"$work/tree/.reuse/dep5" <<'PY'
import sys
import tomllib

with open(sys.argv[1], "rb") as f:
    toml = tomllib.load(f)
print("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/")
for note in toml.get("annotations", []):
    paths = note["path"] if isinstance(note["path"], list) else [note["path"]]
    copyrights = note["SPDX-FileCopyrightText"]
    if isinstance(copyrights, str):
        copyrights = [copyrights]
    print()
    print("Files:", " ".join(paths))
    print("Copyright:", "\n ".join(copyrights))
    print("License:", note["SPDX-License-Identifier"])
PY
    echo "reuse $release reads .reuse/dep5; made from REUSE.toml:"
    cat "$work/tree/.reuse/dep5"
fi

cd "$work/tree"
reuse lint
