#!/bin/sh
# The menu start runs the game in $XDG_DATA_HOME/brosvel, by default ~/.local/share/brosvel,
# made when missing, and so does its entry's actions: the course program, or the file manager in
# that folder. It tells the player in a message box when it cannot:
# menu_start_test.sh LAUNCHER FAILURE_BOX LAUNCHER_FOLDER GAME_FOLDER, the folders as installed
# under the prefix. The launcher and its box are installed in a prefix of their own, where the
# game and the course program are stood in for by programs that say where they were started,
# and the file manager by an xdg-open that says what it was to open.
set -eu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
launcher=$work/prefix/$3/brosvel-menu-start
game=$work/prefix/$4/brosvel
mkdir -p "$work/prefix/$3" "$work/prefix/$4"
cp "$1" "$launcher"
cp "$2" "$work/prefix/$3/brosvel-show-failure"
printf '#!/bin/sh\npwd\n' >"$game"
printf '#!/bin/sh\necho "the course in $(pwd)"\n' >"$game-course"
mkdir "$work/bin"
printf '#!/bin/sh\necho "xdg-open $*"\n' >"$work/bin/xdg-open"
chmod +x "$game" "$game-course" "$work/bin/xdg-open"
umask 022

fail() {
    echo "FAIL: $*"
    exit 1
}

# expect FOLDER [VARIABLE=VALUE...]: started with those settings, the game runs in FOLDER.
expect() {
    folder=$1
    shift
    started=$(env -u XDG_DATA_HOME "$@" "$launcher")
    [ "$started" = "$folder" ] && [ -d "$folder" ] ||
        fail "with $*: the game started in '$started', not in '$folder'"
    echo "ok: $* -> $started"
}

# mode_is MODE FOLDER...
mode_is() {
    mode=$1
    shift
    for folder in "$@"; do
        [ "$(stat -c %a "$folder")" = "$mode" ] ||
            fail "$folder has the mode $(stat -c %a "$folder"), not $mode"
    done
}

mkdir "$work/home"
expect "$work/home/.local/share/brosvel" HOME="$work/home"
# The folders it made are the player's alone; the home folder is left as it was.
mode_is 700 "$work/home/.local" "$work/home/.local/share" "$work/home/.local/share/brosvel"
mode_is 755 "$work/home"
expect "$work/data/brosvel" HOME="$work/home" XDG_DATA_HOME="$work/data"
expect "$work/home/.local/share/brosvel" HOME="$work/home" XDG_DATA_HOME=not/absolute
# Folders that exist keep their modes, and the game's folder its files.
chmod 750 "$work/data/brosvel"
touch "$work/data/brosvel/AllSuccess"
expect "$work/data/brosvel" HOME="$work/home" XDG_DATA_HOME="$work/data"
mode_is 750 "$work/data/brosvel"
[ -e "$work/data/brosvel/AllSuccess" ] || fail "the folder's files were lost"
# A link to a folder serves as the folder.
mkdir "$work/elsewhere"
ln -s "$work/elsewhere" "$work/linked"
expect "$work/elsewhere/brosvel" HOME="$work/home" XDG_DATA_HOME="$work/linked"

# The actions, in the folder the game keeps its files in.
[ "$(env -u XDG_DATA_HOME HOME="$work/home" "$launcher" --course)" = \
    "the course in $work/home/.local/share/brosvel" ] || fail "--course did not start the course there"
[ "$(env -u XDG_DATA_HOME HOME="$work/home" PATH="$work/bin:$PATH" "$launcher" --folder)" = \
    "xdg-open $work/home/.local/share/brosvel" ] || fail "--folder did not open the game's folder"
rm -r "$work/data"
[ "$(env HOME="$work/home" XDG_DATA_HOME="$work/data" PATH="$work/bin:$PATH" "$launcher" --folder)" = \
    "xdg-open $work/data/brosvel" ] && [ -d "$work/data/brosvel" ] ||
    fail "--folder did not make the game's folder it opened"
echo "ok: --course and --folder in the game's folder"

# A folder that cannot be made starts no game: a message box tells the player why, and waits
# for them, and the message is on the standard error too. The box is on Qt's offscreen screen
# here: once the message is out, the launcher is still waiting a second later, and is ended.
touch "$work/file"
# refused EXPECTED_MESSAGE [VARIABLE=VALUE...], the launcher given $argument if set
refused() {
    expected=$1
    shift
    env -u XDG_DATA_HOME "$@" QT_QPA_PLATFORM=offscreen "$launcher" ${argument:-} \
        >"$work/out" 2>"$work/err" &
    local box=$!
    # Only a hang takes two minutes.
    for _ in $(seq 1200); do
        [ -s "$work/err" ] || ! kill -0 "$box" 2>/dev/null && break
        sleep 0.1
    done
    sleep 1
    kill -0 "$box" 2>/dev/null || fail "with $*: no box waited for the player"
    kill "$box" 2>/dev/null || true
    wait "$box" 2>/dev/null || true
    [ ! -s "$work/out" ] || fail "with $*: the game started: $(cat "$work/out")"
    case $(cat "$work/err") in
        *"$expected"*) ;;
        *) fail "with $*: the message was '$(cat "$work/err")'" ;;
    esac
    echo "ok: $* -> $(tr '\n' ' ' <"$work/err")"
}
refused "Не удаётся создать папку игры «$work/file/brosvel»." \
    HOME="$work/home" XDG_DATA_HOME="$work/file"
mkdir -p "$work/home2/.local/share"
touch "$work/home2/.local/share/brosvel"
refused "Не удаётся создать папку игры «$work/home2/.local/share/brosvel».
Not a directory" HOME="$work/home2"
refused "Не задана домашняя папка (HOME)" -u HOME
rm "$game"
refused "Не удаётся запустить игру «$game»." HOME="$work/home"
argument=--other refused "Неизвестный параметр запуска: «--other»." HOME="$work/home"
