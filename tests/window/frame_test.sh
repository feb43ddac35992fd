#!/usr/bin/env bash
# The window's frame as an X11 window manager (openbox) is told of it: frame_test.sh PROGRAM.
# It may be minimised and maximised; maximised, it fills the screen's free area, and restored,
# it is 800x544 again, its least size as before. Ends with 77, which CTest counts as skipped,
# where this system has no X server to show it on, or no wmctrl to maximise it with.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
project=$(cd "$here/../.." && pwd)
for need in xdotool xprop xwininfo wmctrl; do
    command -v "$need" >/dev/null 2>&1 || { echo "skipped: no $need here"; exit 77; }
done

if [ "${1:-}" = --on-the-desktop ]; then
    folder=$(mktemp -d)
    # The game ends before its desktop does, which would otherwise break its connection.
    trap '{ kill $game && wait $game; } 2>/dev/null || true; rm -rf "$folder"' EXIT
    (cd "$folder" && QT_QPA_PLATFORM=xcb exec "$2") &
    game=$!
    fail() {
        echo "FAIL: $*"
        exit 1
    }
    # Only a hang waits a minute for what a check waits for, a tenth of a second at a time.
    tenths=600
    framed() {
        window=$(xdotool search --onlyvisible --classname '^brosvel$' 2>/dev/null | head -1) || true
        [ -n "$window" ] && xprop -id "$window" _NET_FRAME_EXTENTS | grep -q =
    }
    for _ in $(seq $tenths); do framed && break; sleep 0.1; done
    framed || fail "the window manager never framed the window"
    size() { xwininfo -id "$window" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}'; }
    least_size() { xprop -id "$window" WM_NORMAL_HINTS | sed -n 's/.*minimum size: //p'; }

    actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
    for action in MINIMIZE MAXIMIZE_HORZ MAXIMIZE_VERT; do
        grep -q "_NET_WM_ACTION_$action" <<<"$actions" || fail "the window may not $action: $actions"
    done
    [ "$(size)" = 800x544 ] || fail "the window opened at $(size)"
    least=$(least_size)
    [ "$least" = "800 by 544" ] || fail "the window's least size is $least"
    echo "ok: the window opens at 800x544, its least size $least, and it may be minimised and maximised"

    wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
    wide() { [ "$(size | cut -dx -f1)" -gt 800 ] && [ "$(size | cut -dx -f2)" -gt 544 ]; }
    for _ in $(seq $tenths); do wide && break; sleep 0.1; done
    wide || fail "maximised, the window stayed at $(size)"
    echo "ok: maximised, the window is $(size)"
    wmctrl -i -r "$window" -b remove,maximized_vert,maximized_horz
    for _ in $(seq $tenths); do [ "$(size)" = 800x544 ] && break; sleep 0.1; done
    [ "$(size)" = 800x544 ] || fail "restored, the window is $(size)"
    [ "$(least_size)" = "$least" ] || fail "restored, the window's least size is $(least_size)"
    echo "ok: restored, the window is 800x544 again, its least size $least"
    exit
fi
exec "$project/scripts/on_a_desktop.sh" "$0" --on-the-desktop "$(readlink -f "$1")"
