#!/bin/sh
# Checks the Debian packages that scripts/build_deb.sh built: package_check.sh FOLDER. The game's
# package must hold the game where Debian keeps games, the menu start where helpers go, the menu
# entry naming it, the metadata, the icons, the manual pages, the licence and the changelog;
# depend on the libraries the programs link and on the font the window is laid out for, and
# recommend Qt's Russian; come with its debug symbols; and give lintian nothing to say, at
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
    ./usr/libexec/brosvel/brosvel-menu-start \
    ./usr/libexec/brosvel/brosvel-show-failure \
    ./usr/share/applications/com.example.brosvel.desktop \
    ./usr/share/metainfo/com.example.brosvel.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/com.example.brosvel.svg \
    ./usr/share/icons/hicolor/16x16/apps/com.example.brosvel.png \
    ./usr/share/icons/hicolor/24x24/apps/com.example.brosvel.png \
    ./usr/share/icons/hicolor/32x32/apps/com.example.brosvel.png \
    ./usr/share/icons/hicolor/48x48/apps/com.example.brosvel.png \
    ./usr/share/icons/hicolor/64x64/apps/com.example.brosvel.png \
    ./usr/share/icons/hicolor/128x128/apps/com.example.brosvel.png \
    ./usr/share/icons/hicolor/256x256/apps/com.example.brosvel.png \
    ./usr/share/man/man6/brosvel.6.gz \
    ./usr/share/man/ru/man6/brosvel.6.gz \
    ./usr/share/doc/brosvel/copyright \
    ./usr/share/doc/brosvel/changelog.gz; do
    printf '%s\n' "$files" | grep -qx "$file" || fail "$file is not in the package"
done
# What the manual pages send the reader to in /usr/share/doc/brosvel is there, compressed or not.
for page in desktop/man/brosvel.6 desktop/man/ru/brosvel.6; do
    readmes=$(awk '/^\.SH/ { seeAlso = /^\.SH (SEE ALSO|СМОТРИТЕ ТАКЖЕ)/; next } seeAlso' \
        "$(dirname "$0")/../../$page" | grep -o 'README[.a-z]*[a-z]')
    for named in $readmes; do
        printf '%s\n' "$files" | grep -qx "\./usr/share/doc/brosvel/$named\(\.gz\)\?" ||
            fail "$page names $named, which is not in /usr/share/doc/brosvel"
    done
done
# Nothing else: no /usr/bin, no headers or static libraries.
unexpected=$(printf '%s\n' "$files" |
    grep -v -e '/$' -e '^./usr/games/brosvel$' -e '^./usr/libexec/brosvel/' \
        -e '^./usr/share/\(applications\|metainfo\|icons\|man\|doc\)/' || true)
[ -z "$unexpected" ] || fail "the package holds more than it should: $unexpected"

entry=$(dpkg-deb --fsys-tarfile "$package" |
    tar --extract --to-stdout ./usr/share/applications/com.example.brosvel.desktop)
printf '%s\n' "$entry" | grep -qx 'Exec=/usr/libexec/brosvel/brosvel-menu-start' ||
    fail "the menu entry does not start the launcher: $(printf '%s\n' "$entry" | grep ^Exec)"

for dependency in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6 fonts-liberation2; do
    printf '%s\n' "$depends" | tr ',' '\n' | grep -q "^ *$dependency\( \|$\)" ||
        fail "the package does not depend on $dependency (Depends: $depends)"
done
# Qt's Russian and its Wayland platform are only recommended: the game plays without them, Qt's
# own texts in English, on Wayland through XWayland.
[ "$recommends" = "qt6-translations-l10n, qt6-wayland" ] ||
    fail "the package does not recommend Qt's Russian and its Wayland (Recommends: $recommends)"

ls "$folder"/brosvel-dbgsym_*.deb >/dev/null 2>&1 || fail "there is no package of debug symbols"

# Nothing, at every level, but what a lintian older than the package's policy says against it.
"$(dirname "$0")/../../scripts/lintian_of_a_suite.sh" error,warning,info,pedantic,experimental \
    "$changes" || fail "lintian has its say"

[ "$failed" -eq 0 ] && echo "ok: $package holds the game's files, lintian is silent, Depends: $depends"
exit "$failed"
