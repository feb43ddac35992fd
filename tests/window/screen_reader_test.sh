#!/usr/bin/env bash
# What a screen reader learns of the game: screen_reader_test.sh PROGRAM. Sets up what a desktop
# with a screen reader has (a session bus, the accessibility bus, an X desktop) and runs
# screen_reader_check.py there. Ends with 77, which CTest counts as skipped, where this system
# has no AT-SPI or no X server to show it on.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
project=$(cd "$here/../.." && pwd)
launcher=/usr/libexec/at-spi-bus-launcher
for need in dbus-run-session Xvfb openbox xdotool "$launcher"; do
    command -v "$need" >/dev/null 2>&1 || { echo "skipped: no $need here"; exit 77; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "skipped: no pyatspi here"; exit 77; }

if [ "${1:-}" = --on-the-bus ]; then
    "$launcher" --launch-immediately &
    trap 'kill $! 2>/dev/null || true' EXIT
    sleep 0.5
    /usr/bin/python3 "$here/screen_reader_check.py" "$2"
    exit
fi
exec "$project/scripts/on_a_desktop.sh" dbus-run-session -- "$0" --on-the-bus "$(readlink -f "$1")"
