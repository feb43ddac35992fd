#!/usr/bin/env bash
# The course program's first paint of a recorded game of 10,000,000 moves (bench/long_game),
# against a one-label Qt program's, started in turn on a desktop of their own, ROUNDS times each,
# by first_paint.sh: course_first_paint.sh BUILD_FOLDER [ROUNDS]. Prints each pair and the
# medians, in milliseconds from the start to the first paint; then the file's size
# and the program's peak memory (its resident set's high-water mark): at the first paint, and
# after zooming, panning and reading the game anew when the game records it again.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
rounds=${2:-10}
if [ "${FIRST_PAINT_ON_THE_DESKTOP:-}" != 1 ]; then
    FIRST_PAINT_ON_THE_DESKTOP=1 exec "$here/../scripts/on_a_desktop.sh" "$0" "$build" "$rounds"
fi
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/game"
"$build/bench/long_game" "$folder/game"
rm "$folder/game/Kvadrel.txt"
"$here/first_paint.sh" "$build" "$rounds" course/brosvel-course "$folder/game"

size=$(stat -c %s "$folder/game/Success")
kib() { awk '/^VmHWM/ {print $2}' "/proc/$1/status"; }
at_first_paint=$( (cd "$folder/game" && LD_PRELOAD="$build/bench/libfirst_paint_probe.so" \
    /usr/bin/time -f 'peak-kib %M' "$build/course/brosvel-course") 2>&1 | awk '/^peak-kib/ {print $2}')
(cd "$folder/game" && exec "$build/course/brosvel-course") 2>/dev/null &
course_pid=$!
window=
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name 'Ход игры' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.1
done
xdotool windowactivate --sync "$window" key --clearmodifiers plus plus plus shift+Right minus Home
# The game records anew: a new log takes the name's place, and the picture reads it.
cp "$folder/game/Success" "$folder/game/Success.1.new"
mv "$folder/game/Success.1.new" "$folder/game/Success"
sleep 2
after=$(kib "$course_pid")
kill "$course_pid"
awk -v size="$size" -v first="$at_first_paint" -v after="$after" 'BEGIN {
    printf "the file %.1f MB; peak memory at the first paint %.1f MB (%.2fx the file), after zooming, panning and reading anew %.1f MB (%.2fx)\n",
        size / 1e6, first * 1024 / 1e6, first * 1024 / size, after * 1024 / 1e6, after * 1024 / size }'
