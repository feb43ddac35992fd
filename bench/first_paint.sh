#!/usr/bin/env bash
# The game's first paint against a one-label Qt program's, started in turn on a desktop of their
# own (Xvfb and openbox), ROUNDS times each: first_paint.sh BUILD_FOLDER [ROUNDS]. Prints each
# pair and the medians, in milliseconds from the start to the first paint.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
rounds=${2:-10}
if [ "${FIRST_PAINT_ON_THE_DESKTOP:-}" != 1 ]; then
    FIRST_PAINT_ON_THE_DESKTOP=1 exec "$here/../scripts/on_a_desktop.sh" "$0" "$build" "$rounds"
fi
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
# first_paint PROGRAM: the milliseconds to its first paint, started in an empty folder.
first_paint() {
    (cd "$folder" && FIRST_PAINT_START_NS=$(date +%s%N) \
        LD_PRELOAD="$build/bench/libfirst_paint_probe.so" exec "$1") 2>&1 |
        awk '/^first-paint-ms/ {print $2}'
}
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
: >"$folder/label"
: >"$folder/game"
for _ in $(seq "$rounds"); do
    label=$(first_paint "$build/bench/one_label")
    game=$(first_paint "$build/window/brosvel")
    echo "one label $label ms, the game $game ms"
    echo "$label" >>"$folder/label"
    echo "$game" >>"$folder/game"
done
label=$(median <"$folder/label")
game=$(median <"$folder/game")
echo "medians: one label $label ms, the game $game ms, $(awk "BEGIN {printf \"%.2f\", $game / $label}")x"
