# SPDX-License-Identifier: MIT
# Sourced by scripts/run and scripts/test: installs the Debian packages the
# build needs when they are missing, then configures and builds a tree.

# Packages for building and running the program (and its Debian package:
# dpkg-dev brings dpkg-shlibdeps; qt6-wayland runs it natively on Wayland).
# The CMake files of qt6-charts-dev need those of Qt OpenGL, which Debian 12
# ships apart in libqt6opengl6-dev without a dependency on it. DejaVu Sans
# Condensed Bold stands in for Tahoma Bold.
RUN_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-tools-dev qt6-charts-dev libqt6opengl6-dev
    qt6-svg-dev libgl-dev libxcb1-dev fonts-wine fonts-liberation fonts-dejavu-extra qt6-wayland dpkg-dev)
# Packages the tests need on top: benchmark library, X server for the smoke
# test, validators for the desktop files, the formatter the style check runs,
# the locale sources the tests build sv_SE.UTF-8 and en_US.UTF-8 from (into
# the build tree, not the system), the Debian package tools, a headless
# Wayland compositor, the accessibility bus with its client, and clang with
# libFuzzer for the fuzz targets.
TEST_PACKAGES=(libbenchmark-dev xvfb xauth desktop-file-utils appstream clang-format locales
    lintian weston dbus dbus-x11 at-spi2-core python3 python3-pyatspi python3-gi
    gir1.2-atspi-2.0 clang libclang-rt-14-dev libfuzzer-14-dev)

die() {
    echo "error: $*" >&2
    exit 1
}

ensure_packages() {
    local missing=() pkg
    command -v dpkg-query >/dev/null 2>&1 ||
        die "this set-up needs a Debian 12 (or compatible) system with apt; install by hand: $*"
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null 2>&1 ||
            die "missing packages ${missing[*]}; run as root or install sudo, or: apt-get install ${missing[*]}"
        sudo=(sudo)
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q ||
        die "apt-get update failed; install by hand: apt-get install ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" ||
        die "could not install ${missing[*]}"
}

# build_preset <preset>: configures and builds one of CMakePresets.json's
# trees (release, test, sanitize).
build_preset() {
    local preset=$1
    cmake --preset "$preset" >/dev/null || die "configuring the $preset tree failed"
    cmake --build --preset "$preset" -j "$(nproc)" || die "building the $preset tree failed"
}
