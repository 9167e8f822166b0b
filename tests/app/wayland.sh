#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program on Wayland: under a headless weston it opens its window through
# Qt's Wayland plugin (titled, with the desktop entry's id, and drawn into a
# buffer) and stays up.
#   wayland.sh <chansmatika>
set -u
program=$1
fail() { echo "FAIL: $*"; exit 1; }
command -v weston >/dev/null || fail "weston is missing (package weston)"
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
    fail "Qt's Wayland plugin is missing (package qt6-wayland)"

runtime=$(mktemp -d) || fail "no temporary directory"
chmod 700 "$runtime"
compositor=
cleanup() {
    [ -n "$compositor" ] && kill "$compositor" 2>/dev/null && wait "$compositor" 2>/dev/null
    rm -rf "$runtime"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$runtime
socket=chansmatika-test
weston --backend=headless-backend.so --shell=kiosk-shell.so --socket=$socket --idle-time=0 \
    --no-config >"$runtime/weston.log" 2>&1 </dev/null &
compositor=$!
for _ in $(seq 200); do
    [ -S "$runtime/$socket" ] && break
    kill -0 "$compositor" 2>/dev/null || { cat "$runtime/weston.log"; fail "weston ended"; }
    sleep 0.1
done
[ -S "$runtime/$socket" ] || { cat "$runtime/weston.log"; fail "weston made no socket"; }

# Still running after five seconds: timeout ends it with 124.
env -u DISPLAY WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
    timeout 5 "$program" </dev/null 2>"$runtime/client.log"
status=$?
log=$runtime/client.log
[ $status -eq 124 ] || { tail -20 "$log"; fail "program ended with $status under weston"; }
grep -q 'xdg_toplevel@[0-9]*\.set_title("Chansmatika")' "$log" || fail "no window titled Chansmatika"
grep -q 'xdg_toplevel@[0-9]*\.set_app_id("chansmatika")' "$log" || fail "app id is not chansmatika"
grep -q 'wl_surface@[0-9]*\.attach(wl_buffer@' "$log" || fail "the window was never drawn"
grep -q 'chansmatika: ' "$log" && { grep 'chansmatika: ' "$log"; fail "the program complained"; }
echo "wayland test passed"
