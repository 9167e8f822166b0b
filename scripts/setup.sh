# Sourced by scripts/run and scripts/test: installs the Debian packages the
# build needs when they are missing, then configures and builds a tree.

# Packages for building and running the program.
RUN_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-tools-dev libgl-dev libxcb1-dev fonts-wine fonts-liberation)
# Packages the tests need on top: benchmark library, X server for the smoke
# test, validators for the desktop files, clang with libFuzzer for the fuzz
# targets and the locale sources they make the Swedish locale from.
TEST_PACKAGES=(libbenchmark-dev xvfb xauth desktop-file-utils appstream
    clang libclang-rt-14-dev libfuzzer-14-dev locales)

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

# build_tree <dir> <cmake options...>
build_tree() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja "$@" || die "configuring $dir failed"
    cmake --build "$dir" -j "$(nproc)" || die "building $dir failed"
}
