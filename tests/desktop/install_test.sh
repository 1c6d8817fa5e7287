#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# `cmake --install` into a scratch prefix puts the program, its desktop entry, its AppStream
# metadata, its icon at every size, its manual page and its documents where a desktop and a
# distribution look for them, and nothing else.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR APP_ID
set -euo pipefail
build=$1 source=$2 id=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
. "$(dirname "$0")/installed_files.sh"

cmake --install "$build" --prefix "$work/root/usr" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }

if installed_files_differ "$work/root" "$id" >&2; then
    fail "the installed files differ from the expected ones (- expected, + installed)"
fi

[ -x "$work/root/usr/bin/corvatel" ] || fail "bin/corvatel is not executable"
cmp -s "$work/root/usr/share/applications/$id.desktop" "$source/data/$id.desktop" ||
    fail "the installed desktop entry differs from data/$id.desktop"
cmp -s "$work/root/usr/share/metainfo/$id.metainfo.xml" "$build/data/$id.metainfo.xml" ||
    fail "the installed metadata differs from the build's data/$id.metainfo.xml"
cmp -s "$work/root/usr/share/icons/hicolor/scalable/apps/$id.svg" "$source/data/$id.svg" ||
    fail "the installed icon differs from data/$id.svg"
cmp -s "$work/root/usr/share/doc/corvatel/copyright" "$source/data/copyright" ||
    fail "the installed copyright differs from data/copyright"
# Each bitmap icon is a PNG of the size its directory names (width and height in its header).
for png in "$work"/root/usr/share/icons/hicolor/*x*/apps/"$id".png; do
    size=$(basename "$(dirname "$(dirname "$png")")")
    read -r -a header < <(od -An -tu1 -w24 -N24 "$png")
    [ "${header[*]:1:3}" = "80 78 71" ] || fail "$png is not a PNG"
    width=$(( (header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19] ))
    height=$(( (header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23] ))
    [ "${width}x${height}" = "$size" ] || fail "the $size icon is ${width}x${height} pixels"
done

# The installed tree as a software centre reads it: the metadata, its desktop entry, its icon.
# As in validate_test.sh, the one warning accepted is the missing homepage: the project has
# none yet, and one cannot be invented.
if command -v appstreamcli >/dev/null 2>&1; then
    appstreamcli validate-tree --no-net "$work/root" >"$work/tree.log" 2>&1 || true
    if grep -E '^[[:space:]]*(E|W): ' "$work/tree.log" |
        grep -vE '^[[:space:]]*W: [^ ]+ url-homepage-missing( |$)' >&2; then
        cat "$work/tree.log" >&2
        fail "appstreamcli validate-tree warns about the installed tree"
    fi
fi
echo "installed: $(cd "$work/root" && find . -type f -o -type l | sed 's|^\./||' | sort | tr '\n' ' ')"
