#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Smoke test on a real X server: the window tests once more on Qt's xcb
# platform under Xvfb, the program itself starting and staying up, and the
# program's message where there is no display.
#   smoke.sh <chansmatika> <tst_mainwindow>
set -u
program=$1
windowTests=$2
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (package xvfb)"; exit 1; }

env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>/tmp/chansmatika-nodisplay.$$
status=$?
grep -q 'xvfb-run' /tmp/chansmatika-nodisplay.$$ || { echo "no clear message without a display"; exit 1; }
rm -f /tmp/chansmatika-nodisplay.$$
[ $status -ne 0 ] || { echo "started without a display"; exit 1; }

xvfb-run -a env QT_QPA_PLATFORM=xcb "$windowTests" || { echo "window tests failed under Xvfb"; exit 1; }

# Still running after three seconds: timeout ends it with 124.
xvfb-run -a env -u QT_QPA_PLATFORM timeout 3 "$program"
status=$?
[ $status -eq 124 ] || { echo "program ended early with $status"; exit 1; }
echo "smoke test passed"
