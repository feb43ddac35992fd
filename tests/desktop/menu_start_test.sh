#!/bin/sh
# The menu start runs the game in $XDG_DATA_HOME/brosvel, by default ~/.local/share/brosvel,
# made when missing: menu_start_test.sh LAUNCHER. The game is stood in for by a program that
# says where it was started.
set -eu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
cp "$1" "$work/bin/brosvel-menu-start"
printf '#!/bin/sh\npwd\n' >"$work/bin/brosvel"
chmod +x "$work/bin/brosvel"

# expect FOLDER [VARIABLE=VALUE...]: started with those settings, the game runs in FOLDER.
expect() {
    folder=$1
    shift
    started=$(env -u XDG_DATA_HOME "$@" "$work/bin/brosvel-menu-start")
    if [ "$started" != "$folder" ] || [ ! -d "$folder" ]; then
        echo "FAIL with $*: the game started in '$started', not in '$folder'"
        exit 1
    fi
    echo "ok: $* -> $started"
}

expect "$work/home/.local/share/brosvel" HOME="$work/home"
expect "$work/data/brosvel" HOME="$work/home" XDG_DATA_HOME="$work/data"
expect "$work/home/.local/share/brosvel" HOME="$work/home" XDG_DATA_HOME=not/absolute
touch "$work/data/brosvel/AllSuccess"
expect "$work/data/brosvel" HOME="$work/home" XDG_DATA_HOME="$work/data"
[ -e "$work/data/brosvel/AllSuccess" ] || { echo "FAIL: the folder's files were lost"; exit 1; }

# A folder that cannot be made starts no game, and says why.
touch "$work/file"
if message=$(env HOME="$work/home" XDG_DATA_HOME="$work/file" "$work/bin/brosvel-menu-start" 2>&1); then
    echo "FAIL: the game started although its folder could not be made: $message"
    exit 1
fi
case $message in
    *"cannot use the folder $work/file/brosvel"*) echo "ok: $message" ;;
    *) echo "FAIL: the message was '$message'"; exit 1 ;;
esac
