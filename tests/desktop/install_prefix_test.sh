#!/bin/sh
# An install into any prefix gives a menu entry that starts the launcher installed there:
# install_prefix_test.sh CMAKE BUILD_FOLDER LAUNCHER_FOLDER, the last as installed under the
# prefix. The prefix has a space in it, which the entry must quote.
set -eu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/any prefix"
"$1" --install "$2" --prefix "$prefix" >/dev/null
exec_line=$(grep '^Exec=' "$prefix/share/applications/com.example.brosvel.desktop")
expected="Exec=\"$prefix/$3/brosvel-menu-start\""
[ "$exec_line" = "$expected" ] || { echo "FAIL: $exec_line, not $expected"; exit 1; }
[ -x "$prefix/$3/brosvel-menu-start" ] || { echo "FAIL: no launcher at $prefix/$3"; exit 1; }
echo "ok: $exec_line"
