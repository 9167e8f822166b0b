#!/usr/bin/env bash
# Runs the AT-SPI client against the program with everything it needs started
# here and ended again: a private D-Bus session, the accessibility bus, an X
# server. Needs no display and no input; a deadline ends it in any case.
#   atspi.sh <chansmatika> <atspi_client.py>
set -u
fail() { echo "FAIL: $*"; exit 1; }
launcher_program=/usr/libexec/at-spi-bus-launcher
python=/usr/bin/python3

if [ "${1:-}" != --inside ]; then
    for tool in dbus-run-session dbus-send xvfb-run timeout; do
        command -v "$tool" >/dev/null || fail "$tool is missing"
    done
    [ -x "$launcher_program" ] || fail "$launcher_program is missing (package at-spi2-core)"
    "$python" -c 'import pyatspi' 2>/dev/null || fail "pyatspi is missing (package python3-pyatspi)"
    exec timeout -k 10 240 xvfb-run -a -s "-screen 0 1280x1024x24" \
        dbus-run-session -- "$0" --inside "$@" </dev/null
fi
shift
program=$1
client=$2

runtime=$(mktemp -d) || fail "no temporary directory"
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
launcher=
app=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    [ -n "$launcher" ] && kill "$launcher" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$runtime"
}
trap cleanup EXIT

"$launcher_program" --launch-immediately >"$runtime/launcher.log" 2>&1 &
launcher=$!
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1 && break
    sleep 0.1
done
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1 || { cat "$runtime/launcher.log"; fail "the accessibility bus did not start"; }

# Qt registers with the bus only when told that assistive technology listens.
env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb LC_ALL=sv_SE.UTF-8 LANG=sv_SE.UTF-8 \
    "$program" </dev/null &
app=$!

"$python" "$client"
result=$?

# The client ends the program through its menu; it must be gone, cleanly.
for _ in $(seq 100); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$app" 2>/dev/null; then
    fail "the program is still running after the client"
fi
wait "$app"
status=$?
app=
[ $status -eq 0 ] || fail "the program ended with $status"
exit $result
