# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash

# Sourced by install_test.sh, package_test.sh and lintian_test.sh: what an installed Corvatel
# consists of, and the package built from a build tree.
# Usage: installed_files_differ ROOT APP_ID prints the differences (- expected, + found) and
# succeeds when ROOT holds other files than exactly these.
installed_files_differ() {
    local root=$1 id=$2 expected actual size release extra=()
    # Debian 13 and later get the lintian override for the missing homepage (data/CMakeLists.txt).
    release=$(. /etc/os-release 2>/dev/null && echo "${ID:-} ${VERSION_ID:-}")
    if [ "${release%% *}" = debian ] &&
        { [ -z "${release#* }" ] || [ "${release#* }" -ge 13 ]; }; then
        extra+=(usr/share/lintian/overrides/corvatel)
    fi
    expected=$({
        printf '%s\n' \
            usr/bin/corvatel \
            "usr/share/applications/$id.desktop" \
            "usr/share/icons/hicolor/scalable/apps/$id.svg" \
            "usr/share/metainfo/$id.metainfo.xml" \
            usr/share/man/man1/corvatel.1.gz \
            usr/share/doc/corvatel/README.md \
            usr/share/doc/corvatel/changelog.gz \
            usr/share/doc/corvatel/copyright \
            usr/share/doc/corvatel/model.md \
            "${extra[@]}"
        for size in 16 22 24 32 48 64 128 256; do
            echo "usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
        done
    } | sort)
    actual=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort)
    [ "$actual" = "$expected" ] && return 1
    diff <(echo "$expected") <(echo "$actual") || true
    return 0
}

# Builds the Debian package from the build tree BUILD into DIR with CPack; shows CPack's log
# and fails when it cannot.
# Usage: build_package BUILD DIR
build_package() {
    if ! cpack --config "$1/CPackConfig.cmake" -B "$2" >"$2.log" 2>&1; then
        cat "$2.log" >&2
        echo "FAIL: cpack could not build the package" >&2
        return 1
    fi
}
