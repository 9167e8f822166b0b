#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package: builds it with CPack from the build tree, checks its
# name, control fields and file list, runs lintian, unpacks it into a scratch
# root and starts the unpacked program.
#   package.sh <build dir> <accepted lintian tags> <work dir>
set -u
build=$1
accepted=$2
work=$3
fail() { echo "FAIL: $*"; exit 1; }

for tool in cpack dpkg-deb dpkg-shlibdeps lintian xvfb-run; do
    command -v "$tool" >/dev/null || fail "$tool is missing"
done
rm -rf "$work" && mkdir -p "$work" || fail "cannot make $work"

(cd "$build" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack -G DEB failed"; }
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
deb=$work/out/chansmatika_${version}_$(dpkg --print-architecture).deb
[ -n "$version" ] && [ -f "$deb" ] || { ls "$work/out"; fail "no package $deb"; }

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = chansmatika ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Section)" = education ] || fail "Section: $(field Section)"
[ "$(field Priority)" = optional ] || fail "Priority: $(field Priority)"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
[ "$(field Recommends)" = qt6-wayland ] || fail "Recommends: $(field Recommends)"
description=$(field Description)
[ "$(printf '%s\n' "$description" | wc -l)" -gt 3 ] || fail "no long description"
depends=$(field Depends)
# The fonts by name, the libraries as dpkg-shlibdeps found them, with versions.
for pkg in fonts-wine fonts-liberation libc6 libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6; do
    [[ ", $depends," =~ ,\ "$pkg"[\ ,] ]] || fail "Depends lacks $pkg: $depends"
done
[[ "$depends" =~ libqt6widgets6\ \(\>=\ [0-9] ]] || fail "Depends has no Qt version: $depends"
# Every dependency is satisfied on this machine, where the program runs.
for pkg in $(printf '%s\n' "$depends" | tr ',' '\n' | sed 's/(.*)//; s/|.*//' | tr -d ' '); do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
        fail "dependency $pkg is not installed here"
done

# File list: everything under /usr, owned by root, and what desktops and
# Debian look for.
dpkg-deb -c "$deb" >"$work/contents" || fail "dpkg-deb -c failed"
awk '{print $6}' "$work/contents" | grep -v '^\./usr/' && fail "files outside /usr"
awk '$2 != "root/root"' "$work/contents" | grep . && fail "files not owned by root"
expected=(./usr/bin/chansmatika
          ./usr/share/applications/chansmatika.desktop
          ./usr/share/metainfo/chansmatika.metainfo.xml
          ./usr/share/doc/chansmatika/copyright
          ./usr/share/doc/chansmatika/changelog.gz
          ./usr/share/man/man1/chansmatika.1.gz)
for size in 16 32 48 64 128 256; do
    expected+=("./usr/share/icons/hicolor/${size}x$size/apps/chansmatika.png")
done
for path in "${expected[@]}"; do
    grep -q " $path\$" "$work/contents" || fail "not in the package: $path"
done
grep -q '^-rwxr-xr-x .* \./usr/bin/chansmatika$' "$work/contents" || fail "program not executable"

# Lintian: no error; a warning or info tag only when it is accepted.
lintian --display-info --pedantic "$deb" >"$work/lintian" 2>"$work/lintian.err"
[ -s "$work/lintian.err" ] && grep -v 'root privileges' "$work/lintian.err"
cat "$work/lintian"
grep -q '^E: ' "$work/lintian" && fail "lintian reports errors"
while read -r kind _ tag _; do
    grep -q "^$tag " "$accepted" || fail "lintian tag $kind $tag is not in $(basename "$accepted")"
done < <(grep -E '^(W|I|P): ' "$work/lintian")

# Unpacked into a scratch root, the program answers and starts.
dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x failed"
program=$work/root/usr/bin/chansmatika
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --version)" = "Chansmatika $version" ] ||
    fail "installed program's --version"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" </dev/null >/dev/null 2>&1
[ $? -eq 1 ] || fail "installed program without a display did not end with 1"
# Still running after three seconds: timeout ends it with 124.
xvfb-run -a env -u QT_QPA_PLATFORM timeout 3 "$program" </dev/null
status=$?
[ $status -eq 124 ] || fail "installed program ended early with $status under Xvfb"
echo "package test passed: $(basename "$deb")"
