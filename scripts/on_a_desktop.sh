#!/usr/bin/env bash
# Runs a command on a desktop of its own, as a player's is: an X server (Xvfb) with a window
# manager (openbox), without which no window is ever activated. on_a_desktop.sh COMMAND...
# The screen is 1024x768, or BROSVEL_SCREEN's size (1366x768).
set -euo pipefail
display=150
while [ -e /tmp/.X11-unix/X$display ] || [ -e /tmp/.X$display-lock ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 "${BROSVEL_SCREEN:-1024x768}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=:$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm $xvfb 2>/dev/null || true' EXIT
# A window shown before the window manager has taken the screen may never be framed.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
"$@"
