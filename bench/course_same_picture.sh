#!/usr/bin/env bash
# Whether a real game of 10,000,000 recorded moves (bench/long_game) draws the same from its move
# log and from its exported game log: course_same_picture.sh BUILD_FOLDER. Shows each in the
# course program on a desktop of its own, takes a screenshot of its window, and compares them
# pixel by pixel: prints how many pixels differ, and where, which can only be the line that
# names the file shown.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
if [ "${SAME_PICTURE_ON_THE_DESKTOP:-}" != 1 ]; then
    SAME_PICTURE_ON_THE_DESKTOP=1 exec "$here/../scripts/on_a_desktop.sh" "$0" "$build"
fi
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
"$build/bench/long_game" "$folder"
# shot FILE: a screenshot of the course program's window showing FILE.
shot() {
    "$build/course/brosvel-course" "$folder/$1" 2>/dev/null &
    local course=$! window=
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --name '^Ход игры — Бросвель$' 2>/dev/null | head -n 1) &&
            [ -n "$window" ] && break
        sleep 0.1
    done
    sleep 1
    import -window "$window" "$folder/$1.png"
    kill "$course"
    wait "$course" 2>/dev/null || true
}
shot Success
shot Kvadrel.txt
differing=$(compare -metric AE "$folder/Success.png" "$folder/Kvadrel.txt.png" "$folder/difference.png" 2>&1 || true)
echo "window $(identify -format '%wx%h' "$folder/Success.png"): $differing pixels differ"
# Where they differ: the bounding box of the differing pixels, which compare marks in red.
convert "$folder/Success.png" "$folder/Kvadrel.txt.png" -compose difference -composite \
    -threshold 0 -format 'differing pixels within %@ (width x height + left + top)\n' info:
