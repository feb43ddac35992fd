#!/usr/bin/env bash
# Checks the Windows installer as a player meets it, under wine in a Windows of its own, on a
# desktop (scripts/on_a_desktop.sh): installer_check.sh INSTALLER.exe WINDOW_TEXTS.exe, the
# second the program that reads a window's words (tests/windows/window_texts.cpp).
#
# A Russian Windows: the installer and the programs carry a Russian version resource; the
# installer's pages and its prompt speak Russian only; its first page offers this user alone
# first; an install for all users puts the game in Program Files with a Start-menu shortcut,
# its finish page starts the game and makes a desktop shortcut; the shortcut starts the game in
# the player's own folder, its window's frame fixed, maximised and restored as Windows does
# (window_frame.exe, beside WINDOW_TEXTS.exe), and a game played (the keys 1 and Enter) writes
# the running total; installing again, on the pages and silently, asks, in Russian, to remove
# the old version and keeps the player's files and desktop shortcut; installing for this user
# removes the copy for all users, and the other way round, leaving one copy, one Start-menu
# shortcut and one uninstall entry; removal leaves no file and no registry key of the game, and
# the player's files, its pages in Russian too. Then a silent install with no mode named, as an
# administrator: for this user alone, under AppData\Local\Programs, with nothing under HKLM,
# and its Start-menu shortcuts "Папка игры" (which makes the player's folder when missing and
# opens it) and "Ход игры" (the course program's window) working.
# Last, a shortcut that cannot be made (wine makes no Cyrillic name without a UTF-8 locale) is a
# silent install's failure.
set -euo pipefail
installer=$(readlink -f "$1")
window_texts=$(readlink -f "$2")
window_frame=$(dirname "$window_texts")/window_frame.exe
# No menu entries of the Windows made here on the desktop running the check.
export WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
work=$(mktemp -d)
export WINEPREFIX=$work/wine
# Only what the installer put beside the game may be found: none of the build's own DLLs.
unset WINEPATH
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
[ -n "${DISPLAY:-}" ] || { echo "installer_check.sh needs a desktop: scripts/on_a_desktop.sh"; exit 2; }

fail() {
    echo "FAIL: $*"
    exit 1
}

# wait_for SECONDS TEST...: true as soon as TEST holds, false if it does not within SECONDS.
wait_for() {
    local tries=$(($1 * 10))
    shift
    while ! "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

# The Russian locale, made here: the machine need have none.
export LOCPATH=$work/locale
mkdir -p "$LOCPATH"
localedef -i ru_RU -f UTF-8 "$LOCPATH/ru_RU.UTF-8" >/dev/null 2>&1 || [ -d "$LOCPATH/ru_RU.UTF-8" ] ||
    fail "cannot make the ru_RU.UTF-8 locale"
in_russian() { LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 "$@"; }

in_russian wineboot --init >/dev/null 2>&1
wineserver --wait

drive=$WINEPREFIX/drive_c
user_folder="$drive/users/$(id -un)"
players_folder="$user_folder/AppData/Local/Бросвель"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\brosvel'

# What the desktop says in words; screen_says PATTERN holds once a line matches PATTERN.
screen() { wine "$window_texts" 2>/dev/null | tr -d '\r'; }
screen_says() { screen | grep -qF -- "$1"; }
# The installer's or the uninstaller's window's lines, that no Latin word but a path's may be in.
installer_page() { screen | sed -n '/^\(Установка\|Удаление\) Бросвель/,/^[^ ]/p'; }
check_russian() {
    local page latin
    page=$(installer_page)
    latin=$(printf '%s\n' "$page" | sed -e 's/^ *\[[x ]\] //' -e 's/[A-Z]:\\[^«»"]*//g' |
        grep -o '[A-Za-z]\+' | sort -u | tr '\n' ' ') || true
    [ -z "$latin" ] || fail "the installer's page of $1 shows Latin words: $latin"$'\n'"$page"
}
wait_for_page() {
    wait_for 60 screen_says "$1" || fail "the installer never showed $2: $(screen)"
    check_russian "$2"
}
game_window() { xdotool search --onlyvisible --name '^Бросвель' 2>/dev/null | head -n 1; }
game_shown() { [ -n "$(game_window)" ]; }
# Keys to the game: its window is made the active one first.
game_keys() { xdotool windowactivate --sync "$(game_window)" key --clearmodifiers "$@"; }
close_the_game() {
    game_keys alt+F4
    wineserver --wait
}
# no_key_of_the_game HIVE WHAT: wine's file of that part of the registry names no key or value
# of the game's, or the check fails saying WHAT.
no_key_of_the_game() {
    ! grep -qi 'brosvel' "$WINEPREFIX/$1" || fail "$2: $(grep -i brosvel "$WINEPREFIX/$1")"
}
registry_value() { wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 \+REG_[A-Z_]\+ \+//p"; }

echo "== the version resources =="
# wrestool (icoutils) lists each resource's type, name and language: 16 is a version.
wrestool -l "$installer" | grep -q -- '--type=16 .*--language=1049' ||
    fail "the installer has no Russian version resource: $(wrestool -l "$installer")"
echo "ok: the installer's version resource is Russian (1049)"

echo "== for all users, on its pages, in Russian =="
installed="$drive/Program Files/Brosvel"
shortcut='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Бросвель.lnk'
course_shortcut='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Ход игры.lnk'
folder_shortcut='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Папка игры.lnk'
desktop_shortcut='C:\users\Public\Desktop\Бросвель.lnk'
# wine's fixme notes tell whether the shortcut's property store was reached (see below).
in_russian env WINEDEBUG=fixme+shell wine "$installer" 2>"$work/install.log" &
wait_for_page '[x] Установить только для меня' 'the choice of users'
screen_says '[ ] Установить для всех пользователей' || fail "the first page offers no install for all users"
# The keys start on the chosen one of the two, and Down chooses the other.
xdotool key Down
wait_for 10 screen_says '[x] Установить для всех пользователей' ||
    fail "Down on the first page did not choose all users: $(screen)"
xdotool key Return
wait_for_page 'C:\Program Files\Brosvel' 'the folder'
xdotool key Return
wait_for_page 'Завершение работы мастера установки' 'the finish'
screen_says '[x] &Запустить Бросвель' || fail "the finish page does not offer to start the game"
# The desktop shortcut's box is the first after the finish button.
xdotool key Tab space
wait_for 10 screen_says '[x] Создать ярлык на рабочем столе' ||
    fail "Tab and Space on the finish page did not choose the desktop shortcut: $(screen)"
xdotool key Return
wait_for 30 game_shown || fail "the finish page did not start the game"
[ -d "$players_folder" ] || fail "the game the finish page started has no folder $players_folder"
close_the_game
echo "ok: the pages spoke Russian, and the finish page started the game"

for file in brosvel.exe brosvel-course.exe brosvel-menu-start.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
    libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll platforms/qwindows.dll \
    translations/qtbase_ru.qm qt.conf LICENSE.txt Uninstall.exe; do
    [ -f "$installed/$file" ] || fail "the installer did not put $file in $installed"
done
# Windows' own style, by the name of its Qt: the Vista style up to Qt 6.6, the modern one since.
[ -f "$installed/styles/qwindowsvistastyle.dll" ] || [ -f "$installed/styles/qmodernwindowsstyle.dll" ] ||
    fail "the installer did not put Windows' style in $installed/styles"
for link in "$shortcut" "$desktop_shortcut" "$course_shortcut" "$folder_shortcut"; do
    [ -f "$(winepath -u "$link")" ] || fail "no shortcut $link"
done
wrestool -l "$installed/brosvel.exe" | grep -q -- '--type=16 .*--language=1049' ||
    fail "the game has no Russian version resource: $(wrestool -l "$installed/brosvel.exe")"
location=$(registry_value "$uninstall_key" InstallLocation)
[ "$location" = 'C:\Program Files\Brosvel' ] || fail "the uninstall entry's install location is $location"
for value in Publisher EstimatedSize QuietUninstallString DisplayIcon; do
    [ -n "$(registry_value "$uninstall_key" "$value")" ] || fail "the uninstall entry has no $value"
done
echo "ok: installed $(du -sh "$installed" | cut -f1) from an installer of $(stat -c %s "$installer") bytes"
# The shortcuts carry the window's taskbar ID. wine 8 keeps no shortcut's properties (its
# property store is a stub that says so); Windows does, and then the ID is in the file.
shortcut_id=$(iconv -f UTF-16LE -t UTF-8 <"$(winepath -u "$shortcut")" 2>/dev/null |
    grep -ao 'Example\.Brosvel' || true)
if [ -z "$shortcut_id" ]; then
    grep -q 'propertystore_SetValue.*stub' "$work/install.log" ||
        fail "the installer gave the shortcut no taskbar ID"
    echo "ok: the installer set the shortcut's taskbar ID (which wine 8 does not keep)"
fi

echo "== the Start-menu shortcut =="
wine start "$shortcut" &
wait_for 30 game_shown || fail "the shortcut showed no game window"
sleep 1
game_keys 1 Return
# The game's save replaces AllSuccess with its result, through a temporary file that is gone
# once the save is done.
total_saved() {
    [ -s "$players_folder/AllSuccess" ] &&
        [ "$(od -An -tx1 "$players_folder/AllSuccess" | tr -d ' ')" != 00000000 ] &&
        ! compgen -G "$players_folder/*.new" >/dev/null
}
wait_for 30 total_saved || fail "a game played from the shortcut saved no total in $players_folder"
[ ! -e "$installed/AllSuccess" ] || fail "the game wrote its files where it is installed"
close_the_game
total=$(od -An -tx1 "$players_folder/AllSuccess")
echo "ok: the shortcut started the game in $players_folder, which a game filled with:" \
    "$(find "$players_folder" -mindepth 1 -maxdepth 1 -printf '%f ')"

echo "== the game's frame, maximised and restored =="
# In a desktop that wine draws itself, as Windows would: the X window manager keeps a window
# without a thick frame at its size. The game plays in a folder of its own there.
mkdir "$work/frame"
# window_frame.exe starts the game there itself and writes what it found to a file (see
# tests/windows/window_frame.cpp for why); it takes four minutes at most, if all hangs.
(cd "$work/frame" && wine explorer /desktop=frame,1024x768 "$window_frame" \
    "Z:$installed/brosvel.exe" "Z:$work/frame.txt" "Z:$work/maximised.bmp")
wait_for 300 test -s "$work/frame.txt" || fail "window_frame.exe told nothing of the game's frame"
wineserver --wait
frame=$(tr -d '\r' <"$work/frame.txt")
for line in 'WS_THICKFRAME no, WS_MINIMIZEBOX yes, WS_MAXIMIZEBOX yes, WS_SYSMENU yes' \
    ' 0 pixels beyond the controls not the background' 'restored: client 800x544'; do
    grep -qF -- "$line" <<<"$frame" || fail "the game's frame is not as it should be:"$'\n'"$frame"
done
echo "ok: the game's frame:"$'\n'"$frame"

echo "== installing again =="
in_russian wine "$installer" &
wait_for_page '[x] Установить для всех пользователей' 'the choice of users, again'
xdotool key Return
wait_for_page 'C:\Program Files\Brosvel' 'the folder, again'
xdotool key Return
prompt='Бросвель уже установлен в папке «C:\Program Files\Brosvel».'
wait_for_page "$prompt" 'the upgrade prompt'
echo "ok: the installer asked: $(screen | grep -F "$prompt" | sed 's/^ *//')"
xdotool key Return
wait_for_page 'Завершение работы мастера установки' 'the finish, again'
screen_says '[x] Создать ярлык на рабочем столе' ||
    fail "the finish page, again, does not keep the desktop shortcut the player had: $(screen)"
xdotool key Return
wait_for 30 game_shown || fail "the finish page did not start the game again"
close_the_game
# one_copy FOLDER SHORTCUT HIVE OTHER_FOLDER OTHER_SHORTCUT OTHER_HIVE: the game is installed
# once, in FOLDER, with its Start-menu shortcut and its uninstall entry in HIVE, wine's file of
# that part of the registry, and none of the other mode's.
unix_path() { case $1 in /*) echo "$1" ;; *) winepath -u "$1" ;; esac; }
one_copy() {
    local folder=$1 link=$2 hive=$3 other_folder=$4 other_link=$5 other_hive=$6
    [ -f "$folder/brosvel.exe" ] || fail "no game in $folder"
    [ -f "$(unix_path "$link")" ] || fail "no shortcut $link"
    [ ! -e "$other_folder" ] || fail "a second copy in $other_folder"
    [ ! -f "$(unix_path "$other_link")" ] || fail "a second shortcut $other_link"
    grep -q 'Uninstall\\\\brosvel' "$WINEPREFIX/$hive" || fail "no uninstall entry in $hive"
    no_key_of_the_game "$other_hive" "a second uninstall entry"
}
all_users=("$installed" "$shortcut" system.reg)
this_user=("$user_folder/AppData/Local/Programs/Brosvel"
    "$user_folder/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Бросвель.lnk" user.reg)
user_desktop_shortcut="$user_folder/Desktop/Бросвель.lnk"
one_copy "${all_users[@]}" "${this_user[@]}"
[ -f "$(winepath -u "$desktop_shortcut")" ] || fail "installing again on its pages lost the desktop shortcut"
[ "$(od -An -tx1 "$players_folder/AllSuccess")" = "$total" ] ||
    fail "installing again changed the player's AllSuccess"
echo "ok: the old version removed, the new one installed, the player's files and desktop shortcut kept"

echo "== installing again, silent =="
wine "$installer" /S || fail "installing again silently ended with $?"
wineserver --wait
one_copy "${all_users[@]}" "${this_user[@]}"
[ -f "$(winepath -u "$desktop_shortcut")" ] || fail "installing again silently lost the desktop shortcut"
echo "ok: a silent install over the copy for all users kept it, and its desktop shortcut"

echo "== one copy at a time =="
in_russian wine "$installer" /CurrentUser /S || fail "installing for this user ended with $?"
wineserver --wait
one_copy "${this_user[@]}" "${all_users[@]}"
[ -f "$user_desktop_shortcut" ] || fail "installing for this user lost the desktop shortcut the player had"
echo "ok: installed for this user, the copy for all users removed, the desktop shortcut made again"
in_russian wine "$installer" /AllUsers /S || fail "installing for all users ended with $?"
wineserver --wait
one_copy "${all_users[@]}" "${this_user[@]}"
if [ -f "$user_desktop_shortcut" ] || [ ! -f "$(winepath -u "$desktop_shortcut")" ]; then
    fail "installing for all users did not move the desktop shortcut to all users' desktop"
fi
echo "ok: installed for all users, the copy for this user removed, the desktop shortcut made again"

echo "== removal, on its pages =="
in_russian wine "$installed/Uninstall.exe" /AllUsers &
wait_for_page 'C:\Program Files\Brosvel' 'the removal'
xdotool key Return
wait_for_page 'Удаление завершено' 'the end of the removal'
xdotool key Return
wineserver --wait
# The uninstaller copies itself away and removes the folder from there, a moment later.
gone() {
    [ ! -e "$installed" ] && [ ! -f "$(winepath -u "$shortcut")" ] &&
        [ ! -f "$(winepath -u "$desktop_shortcut")" ] &&
        [ ! -f "$(winepath -u "$course_shortcut")" ] && [ ! -f "$(winepath -u "$folder_shortcut")" ]
}
wait_for 30 gone || fail "removal left the game in $installed or a shortcut"
wineserver --wait
no_key_of_the_game system.reg "removal left in HKLM"
[ "$(od -An -tx1 "$players_folder/AllSuccess")" = "$total" ] || fail "removal lost the player's AllSuccess"
echo "ok: removed, nothing left in the registry, the player's files kept"

echo "== silent, no mode named, as an administrator: for this user alone =="
installed="$user_folder/AppData/Local/Programs/Brosvel"
shortcut="$user_folder/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Бросвель.lnk"
in_russian wine "$installer" /S || fail "the silent install ended with $?"
wineserver --wait
[ -f "$installed/brosvel.exe" ] || fail "the install for this user put no game in $installed"
[ -f "$shortcut" ] || fail "the install for this user made no shortcut $shortcut"
no_key_of_the_game system.reg "the install for this user wrote in HKLM"
grep -q 'Uninstall\\\\brosvel' "$WINEPREFIX/user.reg" || fail "the install for this user has no uninstall entry"
# The player's folder shortcut makes the folder when missing, and opens it in Explorer; the
# course shortcut shows the course program's window.
rm -rf "$players_folder"
wine start "$(winepath -w "$(dirname "$shortcut")/Папка игры.lnk")" &
windows_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
folder_shown() { [ -d "$players_folder" ] && [ -n "$(windows_named '^Бросвель$')" ]; }
wait_for 30 folder_shown || fail "the shortcut Папка игры opened no folder $players_folder"
wine start "$(winepath -w "$(dirname "$shortcut")/Ход игры.lnk")" &
course_shown() { [ -n "$(windows_named '^Ход игры — Бросвель$')" ]; }
wait_for 30 course_shown || fail "the shortcut Ход игры showed no course window"
wineserver -k
echo "ok: the shortcut Папка игры made and opened the player's folder, Ход игры showed the course"
wine "$installed/Uninstall.exe" /CurrentUser /S
wineserver --wait
gone_for_this_user() {
    [ ! -e "$installed" ] && [ ! -f "$shortcut" ] &&
        [ ! -f "$(dirname "$shortcut")/Ход игры.lnk" ] && [ ! -f "$(dirname "$shortcut")/Папка игры.lnk" ]
}
wait_for 30 gone_for_this_user || fail "removal for this user left the game in $installed or its shortcut"
wineserver --wait
no_key_of_the_game user.reg "removal for this user left in HKCU"
echo "ok: installed for this user under AppData\\Local\\Programs, nothing in HKLM, removed without a trace"

echo "== a shortcut that cannot be made =="
status=0
LANG=C LC_ALL=C wine "$installer" /CurrentUser /S || status=$?
wineserver --wait
[ -f "$installed/brosvel.exe" ] || fail "the install without its shortcut put no game in $installed"
[ ! -f "$shortcut" ] || fail "wine made the shortcut after all: the failure was not tried"
[ "$status" -ne 0 ] || fail "a silent install that made no shortcut ended with 0"
echo "ok: a silent install whose shortcut could not be made ended with $status"
