#!/bin/sh
# An install into any prefix gives menu entries that start the launcher installed there, the
# game's with its actions and the course program's: install_prefix_test.sh CMAKE BUILD_FOLDER
# LAUNCHER_FOLDER, the last as installed under the prefix. The prefix has a space in it, which
# the entries must quote.
set -eu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/any prefix"
"$1" --install "$2" --prefix "$prefix" >/dev/null
launcher="\"$prefix/$3/brosvel-menu-start\""
exec_lines=$(grep -h '^Exec=' "$prefix/share/applications/com.example.brosvel.desktop" \
    "$prefix/share/applications/com.example.brosvel.course.desktop")
expected="Exec=$launcher
Exec=$launcher --course
Exec=$launcher --folder
Exec=$launcher --course"
[ "$exec_lines" = "$expected" ] || { echo "FAIL: $exec_lines, not $expected"; exit 1; }
exec_line=$(printf '%s\n' "$exec_lines" | head -n 1)
[ -x "$prefix/$3/brosvel-menu-start" ] || { echo "FAIL: no launcher at $prefix/$3"; exit 1; }
echo "ok: $exec_line, with its actions, and the course program's"
