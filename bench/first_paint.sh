#!/usr/bin/env bash
# A program's first paint against a one-label Qt program's, started in turn on a desktop of their
# own (Xvfb and openbox), ROUNDS times each:
#
#   first_paint.sh BUILD_FOLDER [ROUNDS [PROGRAM FOLDER]]
#
# PROGRAM (a path inside BUILD_FOLDER; the game, window/brosvel, by default) is started in
# FOLDER (an empty one by default), the one label always in an empty one. Prints each pair and
# the medians, in milliseconds from the start to the first paint, and their ratio and
# difference.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
rounds=${2:-10}
program=${3:-window/brosvel}
if [ "${FIRST_PAINT_ON_THE_DESKTOP:-}" != 1 ]; then
    FIRST_PAINT_ON_THE_DESKTOP=1 exec "$here/../scripts/on_a_desktop.sh" "$0" "$@"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/empty"
folder=${4:-$work/empty}
# first_paint FOLDER PROGRAM: the milliseconds to its first paint, started in FOLDER.
first_paint() {
    (cd "$1" && FIRST_PAINT_START_NS=$(date +%s%N) \
        LD_PRELOAD="$build/bench/libfirst_paint_probe.so" exec "$2") 2>&1 |
        awk '/^first-paint-ms/ {print $2}'
}
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
: >"$work/label"
: >"$work/program"
for _ in $(seq "$rounds"); do
    label=$(first_paint "$work/empty" "$build/bench/one_label")
    measured=$(first_paint "$folder" "$build/$program")
    echo "one label $label ms, $program $measured ms"
    echo "$label" >>"$work/label"
    echo "$measured" >>"$work/program"
done
label=$(median <"$work/label")
measured=$(median <"$work/program")
awk -v label="$label" -v measured="$measured" -v program="$program" 'BEGIN {
    printf "medians: one label %s ms, %s %s ms, %.2fx, %.1f ms beyond\n", label, program, measured,
        measured / label, measured - label }'
