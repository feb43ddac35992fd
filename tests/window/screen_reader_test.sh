#!/usr/bin/env bash
# What a screen reader learns of the game: screen_reader_test.sh PROGRAM. Runs
# screen_reader_check.py on a desktop with a screen reader's buses (scripts/on_a_desktop.sh
# --accessibility). Ends with 77, which CTest counts as skipped, where this system has no AT-SPI,
# no pyatspi or no X server to show it on.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
project=$(cd "$here/../.." && pwd)
command -v xdotool >/dev/null 2>&1 || { echo "skipped: no xdotool here"; exit 77; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "skipped: no pyatspi here"; exit 77; }
exec "$project/scripts/on_a_desktop.sh" --accessibility \
    /usr/bin/python3 "$here/screen_reader_check.py" "$(readlink -f "$1")"
