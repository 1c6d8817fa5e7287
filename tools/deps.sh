# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the other scripts: installs the Debian packages a step needs when any is missing.
# Usage: need_packages pkg...

need_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "corvatel: installing missing Debian packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo=(sudo)
        else
            echo "corvatel: cannot install ${missing[*]}: not root and sudo is not available." >&2
            echo "corvatel: install them as root (apt-get install ${missing[*]}) and run this again." >&2
            exit 1
        fi
    fi
    if ! command -v apt-get >/dev/null 2>&1; then
        echo "corvatel: apt-get not found; install ${missing[*]} with this system's package manager." >&2
        exit 1
    fi
    if ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q ||
        ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"; then
        echo "corvatel: apt-get could not install ${missing[*]}." >&2
        exit 1
    fi
}

# What every build needs: the compiler, CMake, Qt 6 Widgets, Qt's SVG plugin that draws the
# window's icon, the faces the window asks for, and rsvg-convert, which renders the icon's PNGs.
BUILD_PACKAGES=(g++ cmake make qt6-base-dev libqt6svg6 fonts-liberation2 fonts-dejavu-core
                librsvg2-bin)
# What building the Debian package adds: dpkg-shlibdeps, which finds its library dependencies.
PACKAGE_PACKAGES=(dpkg-dev)
# What the tests add: GoogleTest, Google Benchmark (built, not run), an X server, a D-Bus
# session and the accessibility bus for the tests that need a real desktop, with xdotool to
# focus and type and ImageMagick to read the screen; the Orca screen reader, speech-dispatcher
# (whose output the Orca walk writes to a file), its audio plugins and a window manager for it;
# valgrind for the memory check, the validators of the desktop entry and the AppStream
# metadata, the checker of the files' copyright and licence, and Debian's checker of the
# package.
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth dbus at-spi2-core
               python3-pyatspi xdotool imagemagick orca speech-dispatcher
               speech-dispatcher-audio-plugins openbox valgrind appstream desktop-file-utils
               reuse lintian "${PACKAGE_PACKAGES[@]}")
