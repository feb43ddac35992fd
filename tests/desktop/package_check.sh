#!/bin/sh
# Checks the Debian packages that scripts/build_deb.sh built: package_check.sh FOLDER. The game's
# package must hold the game and the course program where Debian keeps games, the menu start where
# helpers go, the menu entries naming it (the game's with its two actions), the metadata, the
# icons, the manual pages, the licence and the changelog;
# depend on the libraries the programs link and on the font the window is laid out for, and
# recommend Qt's Russian and xdg-open; come with its debug symbols; and give lintian nothing to say, at
# every level.
set -eu
folder=$1
package=$(ls "$folder"/brosvel_*.deb)
changes=$(ls "$folder"/brosvel_*.changes)
files=$(dpkg-deb --contents "$package" | awk '{print $6}')
depends=$(dpkg-deb --field "$package" Depends)
recommends=$(dpkg-deb --field "$package" Recommends)
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

for file in \
    ./usr/games/brosvel \
    ./usr/games/brosvel-course \
    ./usr/libexec/brosvel/brosvel-menu-start \
    ./usr/libexec/brosvel/brosvel-show-failure \
    ./usr/share/applications/com.example.brosvel.desktop \
    ./usr/share/applications/com.example.brosvel.course.desktop \
    ./usr/share/metainfo/com.example.brosvel.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/com.example.brosvel.svg \
    ./usr/share/icons/hicolor/16x16/apps/com.example.brosvel.png \
    ./usr/share/icons/hicolor/24x24/apps/com.example.brosvel.png \
    ./usr/share/icons/hicolor/32x32/apps/com.example.brosvel.png \
    ./usr/share/icons/hicolor/48x48/apps/com.example.brosvel.png \
    ./usr/share/icons/hicolor/64x64/apps/com.example.brosvel.png \
    ./usr/share/icons/hicolor/128x128/apps/com.example.brosvel.png \
    ./usr/share/icons/hicolor/256x256/apps/com.example.brosvel.png \
    ./usr/share/icons/hicolor/scalable/apps/com.example.brosvel.course.svg \
    ./usr/share/icons/hicolor/48x48/apps/com.example.brosvel.course.png \
    ./usr/share/man/man6/brosvel.6.gz \
    ./usr/share/man/ru/man6/brosvel.6.gz \
    ./usr/share/man/man6/brosvel-course.6.gz \
    ./usr/share/man/ru/man6/brosvel-course.6.gz \
    ./usr/share/doc/brosvel/copyright \
    ./usr/share/doc/brosvel/changelog.gz; do
    printf '%s\n' "$files" | grep -qx "$file" || fail "$file is not in the package"
done
# Nothing else: no /usr/bin, no headers or static libraries.
unexpected=$(printf '%s\n' "$files" |
    grep -v -e '/$' -e '^./usr/games/brosvel\(-course\)\?$' -e '^./usr/libexec/brosvel/' \
        -e '^./usr/share/\(applications\|metainfo\|icons\|man\|doc\)/' || true)
[ -z "$unexpected" ] || fail "the package holds more than it should: $unexpected"

entry_of() { dpkg-deb --fsys-tarfile "$package" | tar --extract --to-stdout "./usr/share/applications/$1"; }
# The game's entry and its actions, then the course program's, each through the launcher.
exec_lines=$( (entry_of com.example.brosvel.desktop && entry_of com.example.brosvel.course.desktop) |
    grep '^Exec=')
launcher=/usr/libexec/brosvel/brosvel-menu-start
[ "$exec_lines" = "Exec=$launcher
Exec=$launcher --course
Exec=$launcher --folder
Exec=$launcher --course" ] || fail "the menu entries do not start the launcher as they should: $exec_lines"

for dependency in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6 fonts-liberation2; do
    printf '%s\n' "$depends" | tr ',' '\n' | grep -q "^ *$dependency\( \|$\)" ||
        fail "the package does not depend on $dependency (Depends: $depends)"
done
# Qt's Russian and its Wayland platform are only recommended: the game plays without them, Qt's
# own texts in English, on Wayland through XWayland; and so is xdg-open, which only the action
# that opens the game's folder needs.
[ "$recommends" = "qt6-translations-l10n, qt6-wayland, xdg-utils" ] ||
    fail "the package does not recommend Qt's Russian, its Wayland and xdg-open (Recommends: $recommends)"

ls "$folder"/brosvel-dbgsym_*.deb >/dev/null 2>&1 || fail "there is no package of debug symbols"

# The package follows the policy of the newest Debian it is built for; a lintian older than that
# policy (Debian 12's knows 4.6.2 at most) says only that it is newer than it knows.
policy=$(sed -n 's/^Standards-Version: *//p' "$(dirname "$0")/../../debian/control")
newer_policy=
grep -q "\"$policy" /usr/share/lintian/data/debian-policy/releases.json ||
    newer_policy=--suppress-tags=newer-standards-version
lintian --info --display-info --pedantic --display-experimental $newer_policy \
    --fail-on error,warning,info,pedantic,experimental "$changes" || fail "lintian has its say"

[ "$failed" -eq 0 ] && echo "ok: $package holds the game's files, lintian is silent, Depends: $depends"
exit "$failed"
