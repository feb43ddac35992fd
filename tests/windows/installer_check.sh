#!/usr/bin/env bash
# Checks the Windows installer as a player meets it, under wine in a Windows of its own, on a
# desktop (scripts/on_a_desktop.sh): installer_check.sh INSTALLER.exe. It installs silently,
# the Start-menu shortcut starts the game in the player's own folder, a game played there (the
# keys 1 and Enter) writes the running total there, and removal leaves the player's files.
set -euo pipefail
installer=$(readlink -f "$1")
# No menu entries of the Windows made here on the desktop running the check.
export LC_ALL=C.UTF-8 WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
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

wineboot --init >/dev/null 2>&1
wineserver --wait

drive=$WINEPREFIX/drive_c
installed="$drive/Program Files/Brosvel"
shortcut='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Бросвель\Бросвель.lnk'
players_folder="$drive/users/$(id -un)/AppData/Local/Бросвель"

wine "$installer" /S
wineserver --wait
for file in brosvel.exe brosvel-menu-start.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
    libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll platforms/qwindows.dll \
    styles/qwindowsvistastyle.dll translations/qtbase_ru.qm qt.conf LICENSE.txt Uninstall.exe; do
    [ -f "$installed/$file" ] || fail "the installer did not put $file in $installed"
done
[ -f "$(winepath -u "$shortcut")" ] || fail "no Start-menu shortcut $shortcut"
echo "ok: installed $(du -sh "$installed" | cut -f1) from an installer of $(stat -c %s "$installer") bytes"

wine start "$shortcut" &
window_shown() { xdotool search --name '^Бросвель' >/dev/null 2>&1; }
wait_for 30 window_shown || fail "the shortcut showed no game window"
[ -d "$players_folder" ] || fail "the shortcut did not make the player's folder $players_folder"
sleep 1
xdotool key --clearmodifiers 1 Return
# The start makes AllSuccess holding 0; the game's save replaces it with its result, through a
# temporary file that is gone once the save is done.
total_saved() {
    [ -s "$players_folder/AllSuccess" ] &&
        [ "$(od -An -tx1 "$players_folder/AllSuccess" | tr -d ' ')" != 00000000 ] &&
        ! compgen -G "$players_folder/*.new" >/dev/null
}
wait_for 30 total_saved || fail "a game played from the shortcut saved no total in $players_folder"
[ ! -e "$installed/AllSuccess" ] || fail "the game wrote its files where it is installed"
echo "ok: the shortcut started the game in $players_folder, which a game filled with: $(ls "$players_folder" | tr '\n' ' ')"

xdotool key --clearmodifiers alt+F4
wineserver --wait
wine "$installed/Uninstall.exe" /S
wineserver --wait
# The uninstaller copies itself away and removes the folder from there, a moment later.
gone() { [ ! -e "$installed/brosvel.exe" ] && [ ! -f "$(winepath -u "$shortcut")" ]; }
wait_for 30 gone || fail "removal left the game in $installed or its shortcut"
[ -s "$players_folder/AllSuccess" ] || fail "removal lost the player's AllSuccess"
echo "ok: removed, the player's files kept"
