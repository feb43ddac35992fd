#!/usr/bin/env bash
# The game on Wayland, natively through Qt's wayland platform: on a headless weston, its window
# maps at 800x544 (unscaled, no frame of Qt's drawing), with the desktop file's name for its app
# id, and a SIGTERM ends it cleanly: wayland_test.sh PROGRAM. What it asks is read off the
# compositor's trace (WAYLAND_DEBUG on the compositor's side: traced itself, Qt 6.4's client may
# hang as it ends, its threads then timed otherwise). Runs on a compositor of its own
# (scripts/on_a_desktop.sh --wayland). Ends with 77, which CTest counts as skipped, where this
# system has no weston or Qt no wayland platform.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
project=$(cd "$here/../.." && pwd)
if [ "${1:-}" != --on-the-compositor ]; then
    exec "$project/scripts/on_a_desktop.sh" --wayland "$0" --on-the-compositor "$(readlink -f "$1")"
fi
program=$2
work=$(mktemp -d)
game=
# A game still running when the test ends, one that a SIGTERM did not end among them, is killed:
# nothing the test starts outlives it.
trap 'kill -KILL $game 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir "$work/folder"

# What Qt leaves at exit is not the game's (tests/qt_leaks.supp).
export LSAN_OPTIONS=suppressions=$here/../qt_leaks.supp
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0
(cd "$work/folder" && QT_QPA_PLATFORM=wayland QT_WAYLAND_DISABLE_WINDOWDECORATION=1 \
    exec "$program") >"$work/output" 2>&1 &
game=$!
trace=$WAYLAND_COMPOSITOR_TRACE
# Only a hang takes a minute, here and below.
for _ in $(seq 600); do
    grep -q 'set_window_geometry' "$trace" && break
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
done
if grep -q 'platform plugin "wayland"' "$work/output"; then
    echo "skipped: Qt has no wayland platform here (qt6-wayland)"
    exit 77
fi
fail() {
    echo "FAIL: $*"
    exit 1
}
grep -q 'set_app_id("com.example.brosvel")' "$trace" || fail "no app id com.example.brosvel"
grep -q 'set_window_geometry(0, 0, 800, 544)' "$trace" ||
    fail "the window is not 800x544: $(grep -m1 set_window_geometry "$trace" || true)"
kill -TERM "$game"
for _ in $(seq 600); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game" 2>/dev/null && fail "SIGTERM did not end the game within a minute"
status=0
wait "$game" || status=$?
game=
[ "$status" -eq 0 ] || fail "SIGTERM ended the game with the status $status"
echo "ok: mapped at 800x544 as com.example.brosvel, and ended cleanly"
