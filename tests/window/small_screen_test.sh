#!/usr/bin/env bash
# On a laptop's small screen at a large scale (1366x768 at 150 %), the whole window, frame
# included, is on the screen, still larger than at 1x: small_screen_test.sh PROGRAM. Ends with
# 77, which CTest counts as skipped, where this system has no X server to show it on.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
project=$(cd "$here/../.." && pwd)
for need in xdotool xprop xwininfo; do
    command -v "$need" >/dev/null 2>&1 || { echo "skipped: no $need here"; exit 77; }
done

if [ "${1:-}" = --on-the-desktop ]; then
    folder=$(mktemp -d)
    # The game ends before its desktop does, which would otherwise break its connection.
    trap '{ kill $game && wait $game; } 2>/dev/null || true; rm -rf "$folder"' EXIT
    (cd "$folder" && QT_SCALE_FACTOR=1.5 QT_QPA_PLATFORM=xcb exec "$2") &
    game=$!
    # Only a hang takes a minute.
    for _ in $(seq 600); do
        window=$(xdotool search --onlyvisible --classname '^brosvel$' 2>/dev/null | head -1) || true
        [ -n "$window" ] && xprop -id "$window" _NET_FRAME_EXTENTS | grep -q = && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "FAIL: the window never showed"; exit 1; }
    xprop -id "$window" _NET_FRAME_EXTENTS | grep -q = ||
        { echo "FAIL: the window manager never framed the window"; exit 1; }
    read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS |
        sed 's/.*= //; s/,//g')
    x=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
    y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')
    width=$(xwininfo -id "$window" | awk '/Width:/ {print $2}')
    height=$(xwininfo -id "$window" | awk '/Height:/ {print $2}')
    echo "window ${width}x${height} at $x,$y, frame $left $right $top $bottom"
    if [ $((x - left)) -lt 0 ] || [ $((y - top)) -lt 0 ] ||
        [ $((x + width + right)) -gt 1366 ] || [ $((y + height + bottom)) -gt 768 ]; then
        echo "FAIL: the window is not wholly on the 1366x768 screen"
        exit 1
    fi
    [ "$width" -gt 960 ] || { echo "FAIL: the window is no larger than at 1.2x"; exit 1; }
    echo "ok: the whole window is on the screen, at $(awk "BEGIN {print $width / 800}")x"
    exit
fi
BROSVEL_SCREEN=1366x768 exec "$project/scripts/on_a_desktop.sh" "$0" --on-the-desktop \
    "$(readlink -f "$1")"
