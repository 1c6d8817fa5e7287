#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes the locales that the tests run in besides C, with localedef from the
# sources of Debian's locales package, into a directory of the build tree that the tests name
# as LOCPATH: nothing of the machine's own locales is needed or changed. A locale already
# made is kept. Fails when a locale cannot be made: the tests that run in it must not pass
# in another.
# Usage: make_locales.sh DIRECTORY LOCALE... (LOCALE as de_DE.UTF-8)
set -euo pipefail

dir=$1
shift
mkdir -p "$dir"
for locale in "$@"; do
    [ -s "$dir/$locale/LC_IDENTIFICATION" ] && continue
    source=${locale%%.*}
    charmap=${locale#*.}
    if [ ! -e "/usr/share/i18n/locales/$source" ] || ! command -v localedef >/dev/null 2>&1; then
        echo "FAIL: cannot make $locale: the sources of $source or localedef are missing (Debian package locales)" >&2
        exit 1
    fi
    # localedef exits with 1 after warnings, with the locale made.
    status=0
    localedef -i "$source" -f "$charmap" "$dir/$locale" || status=$?
    if [ "$status" -gt 1 ] || [ ! -s "$dir/$locale/LC_IDENTIFICATION" ]; then
        echo "FAIL: localedef could not make $locale (status $status)" >&2
        exit 1
    fi
    echo "made $locale in $dir"
done
