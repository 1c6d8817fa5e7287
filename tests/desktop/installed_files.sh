# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by install_test.sh and package_test.sh: what an installed Corvatel consists of.
# Usage: installed_files_differ ROOT APP_ID prints the differences (- expected, + found) and
# succeeds when ROOT holds other files than exactly these.
installed_files_differ() {
    local root=$1 id=$2 expected actual
    expected=$(printf '%s\n' \
        usr/bin/corvatel \
        "usr/share/applications/$id.desktop" \
        "usr/share/icons/hicolor/scalable/apps/$id.svg" \
        "usr/share/metainfo/$id.metainfo.xml" | sort)
    actual=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort)
    [ "$actual" = "$expected" ] && return 1
    diff <(echo "$expected") <(echo "$actual") || true
    return 0
}
