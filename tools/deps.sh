# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash disable=SC2034  # the package lists are read by the scripts that source this file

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
    as_root_apt_get "${missing[*]}" update -q &&
        as_root_apt_get "${missing[*]}" install -y -q --no-install-recommends "${missing[@]}" ||
        { echo "corvatel: apt-get could not install ${missing[*]}." >&2; exit 1; }
}

# Runs apt-get with ARGS as root, through sudo when not root; stops with a message naming
# WHAT it was for when it cannot.
# Usage: as_root_apt_get WHAT ARGS...
as_root_apt_get() {
    local what=$1
    shift
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo=(sudo)
        else
            echo "corvatel: cannot install $what: not root and sudo is not available." >&2
            echo "corvatel: install them as root (apt-get install $what) and run this again." >&2
            exit 1
        fi
    fi
    if ! command -v apt-get >/dev/null 2>&1; then
        echo "corvatel: apt-get not found; install $what with this system's package manager." >&2
        exit 1
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"
}

# The first of the named packages that apt offers on this system, for the packages whose
# names differ between Debian releases; the first name when apt offers none of them.
offered_package() {
    local pkg attempt
    command -v apt-cache >/dev/null 2>&1 || { echo "$1"; return 0; }
    for attempt in lists updated; do
        for pkg in "$@"; do
            if [[ $(apt-cache policy "$pkg" 2>/dev/null) =~ Candidate:\ [^\(] ]]; then
                echo "$pkg"
                return 0
            fi
        done
        [ $attempt = updated ] && break
        # A system whose apt has not read the archive's lists yet (a new root) knows none.
        echo "corvatel: reading the lists of Debian packages, to pick names for this release" >&2
        as_root_apt_get "$*" update -q >&2 || exit 1
    done
    echo "$1"
}

# What every build needs: the compiler, CMake, Qt 6 Widgets, the faces the window asks for, and
# rsvg-convert, which renders the icon's PNGs.
BUILD_PACKAGES=(g++ cmake make qt6-base-dev fonts-liberation2 fonts-dejavu-core librsvg2-bin)
# What building the page adds (tools/web): Debian's emscripten, which brings node (that also
# runs the page's tests), and python3 for the local server.
WEB_PACKAGES=(emscripten nodejs cmake make fonts-liberation2 librsvg2-bin python3)
# What building the Debian package adds: dpkg-shlibdeps, which finds its library dependencies,
# and file, which CPack runs on every file it packs.
PACKAGE_PACKAGES=(dpkg-dev file)
# What the Windows build adds: Debian's mingw-w64 (its POSIX-threads compiler), NSIS for the
# installer and icoutils for the icon; its tests add wine64 (with the `wine` launcher and
# Wine's own fonts, which draw its title bars) and the sources of GoogleTest, which the cross
# compiler builds.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix nsis icoutils librsvg2-bin)
WINDOWS_TEST_PACKAGES=(wine wine64 fonts-wine libgtest-dev xvfb xauth xdotool imagemagick)
# What the tests add: GoogleTest, Google Benchmark (built, not run), libnova and ERFA (the two
# lunar ephemerides the Moon's distance is checked against), an X server, a D-Bus
# session and the accessibility bus for the tests that need a real desktop (and dbus-launch,
# which libdbus autolaunches where no session bus is named, as on most desktops), with
# xdotool to focus and type, ImageMagick to read the screen, xclip to paste what the window
# copied, and the XTest library that
# the random driver sends its clicks and keys through on an X server; the Orca screen reader,
# speech-dispatcher (whose output the Orca walk writes to a file), its audio plugins and a
# window manager for it;
# valgrind for the memory check, the sources of the locales that the tests make and run in,
# the validators of the desktop entry and the AppStream metadata, the checker of the files'
# copyright and licence, Debian's checker of the package, the desktops' mechanisms that hand
# Qt a dark scheme (qt6ct and its schemes, the gtk3 platform theme), and the checkers of the
# C++ layout and the shell scripts; a Wayland compositor (weston, headless) with Qt's Wayland
# platform, and Arimo (fonts-croscore), the face with Liberation Sans's metrics that the
# window takes where Liberation is hidden.
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev libnova-dev liberfa-dev xvfb xauth
               libxtst-dev dbus dbus-x11
               at-spi2-core weston qt6-wayland fonts-croscore
               python3-pyatspi xdotool imagemagick xclip orca speech-dispatcher
               speech-dispatcher-audio-plugins openbox valgrind locales appstream
               desktop-file-utils reuse lintian qt6ct qt6-gtk-platformtheme clang-format
               shellcheck "${PACKAGE_PACKAGES[@]}")
# What the page's tests add (label web): its build, Chromium and firefox-esr, and Python's
# WebSocket client, over which the browser tests drive them (Chromium's DevTools protocol,
# Firefox's WebDriver BiDi).
WEB_TEST_PACKAGES=("${WEB_PACKAGES[@]}" chromium firefox-esr python3-websocket)
# What tools/fresh-root needs on the machine it runs on.
FRESH_ROOT_PACKAGES=(debootstrap git xvfb xdotool x11-utils)
