#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package: CPack builds it from this build tree; it declares every library the
# program links and the faces it asks for; apt can install
# it here; unpacked into a scratch root it holds the program, its desktop entry, metadata,
# icons, manual page and documents in their places, and the unpacked program starts, shows
# the project's version in its caption and ends with status 0. With release_notes_test.sh, which
# checks the build's changelog, metadata and manual page, one version runs through them all.
# Usage: package_test.sh BUILD_DIR APP_ID VERSION APP_DRIVER
set -uo pipefail
build=$1 id=$2 version=$3 driver=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
failed() { echo "FAIL: $*" >&2; fail=1; }
. "$(dirname "$0")/installed_files.sh"

for tool in dpkg dpkg-deb cpack; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed; the package is built on Debian"
        exit 77
    fi
done

build_package "$build" "$work/out" || exit 1
debs=("$work"/out/*.deb)
arch=$(dpkg --print-architecture)
if [ ${#debs[@]} -ne 1 ] || [ "$(basename "${debs[0]}")" != "corvatel_${version}_${arch}.deb" ]; then
    echo "FAIL: expected one corvatel_${version}_${arch}.deb, cpack made: ${debs[*]##*/}" >&2
    exit 1
fi
deb=${debs[0]}
dpkg-deb --info "$deb"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = corvatel ] || failed "the package is called '$(field Package)'"
[ "$(field Version)" = "$version" ] || failed "the package's version is '$(field Version)'"
[ "$(field Architecture)" = "$arch" ] || failed "the package is for '$(field Architecture)'"
[ -n "$(field Maintainer)" ] || failed "the package has no maintainer"
grep -q 'link budget' <<<"$(field Description)" || failed "the package's description is missing"

# The names of the packages it depends on, without versions or alternatives.
depends=$(field Depends | tr ',|' '\n\n' | sed 's/(.*)//; s/[[:space:]]//g' | grep -v '^$' | sort -u)
# Debian 13 renamed Qt's core library for its 64-bit time_t (libqt6core6t64).
for needed in libqt6widgets6 libqt6gui6 libqt6core6 fonts-liberation2; do
    grep -qxE "$needed(t64)?" <<<"$depends" || failed "the package does not depend on $needed"
done
# The window's icon is drawn from PNGs: no SVG support is needed at run time.
if grep -qi svg <<<"$depends"; then
    failed "the package depends on an SVG package: $(grep -i svg <<<"$depends" | xargs)"
fi

dpkg-deb --extract "$deb" "$work/root"
if installed_files_differ "$work/root" "$id" >&2; then
    failed "the package's files differ from the expected ones (- expected, + packaged)"
fi
program=$work/root/usr/bin/corvatel
[ -x "$program" ] || { echo "FAIL: the package has no executable usr/bin/corvatel" >&2; exit 1; }
for built in "data/$id.metainfo.xml:usr/share/metainfo/$id.metainfo.xml" \
    data/changelog.gz:usr/share/doc/corvatel/changelog.gz \
    data/corvatel.1.gz:usr/share/man/man1/corvatel.1.gz; do
    cmp -s "$build/${built%%:*}" "$work/root/${built#*:}" ||
        failed "the package's ${built#*:} is not the build's ${built%%:*}"
done

# Every library the program links comes from a package it depends on.
libraries=0
while read -r library path; do
    libraries=$((libraries + 1))
    owner=
    for candidate in "$path" "$(readlink -f "$path")" "/usr${path#/usr}" "${path#/usr}"; do
        owner=$(dpkg-query --search "$candidate" 2>/dev/null | head -n 1 | cut -d: -f1) &&
            [ -n "$owner" ] && break
    done
    if [ -z "$owner" ]; then
        failed "no installed package holds $library ($path)"
    elif ! grep -qx "$owner" <<<"$depends"; then
        failed "the program links $library from $owner, which the package does not depend on"
    fi
done < <(
    needed=$(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }')
    ldd "$program" | awk '$2 == "=>" { print $1, $3 }' | grep -F -w -f <(echo "$needed")
)
[ $libraries -ge 4 ] || failed "found only $libraries linked libraries of the program"

# apt can install it on this system: every dependency is there or to be had.
if command -v apt-get >/dev/null 2>&1; then
    if ! apt-get install --simulate --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
        ! grep -q '^Inst corvatel ' "$work/apt.log"; then
        cat "$work/apt.log" >&2
        failed "apt-get cannot install the package"
    fi
fi

# The unpacked program starts, shows its window with the version in its caption, and ends
# with status 0 on Quit.
if ! title=$(QT_QPA_PLATFORM=offscreen CORVATEL_DRIVE=title LD_PRELOAD=$driver \
    timeout 60 "$program"); then
    failed "the packaged program did not start and quit with status 0"
fi
[[ $title == *", version $version" ]] ||
    failed "the packaged program's caption is '$title', not one ending in ', version $version'"

[ $fail -eq 0 ] && echo "the package $(basename "$deb") is complete"
exit $fail
