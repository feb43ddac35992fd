#!/bin/sh
# Checks the Debian package of the game: package_check.sh PACKAGE.deb. It must hold the
# program, the menu start, the menu entry, the metadata and the icons, and depend on the
# libraries the program links, on the font the window is laid out for and on Qt's Russian.
set -eu
package=$1
files=$(dpkg-deb --contents "$package" | awk '{print $6}')
depends=$(dpkg-deb --field "$package" Depends)
failed=0

for file in \
    ./usr/bin/brosvel \
    ./usr/bin/brosvel-menu-start \
    ./usr/share/applications/com.example.brosvel.desktop \
    ./usr/share/metainfo/com.example.brosvel.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/com.example.brosvel.svg \
    ./usr/share/icons/hicolor/16x16/apps/com.example.brosvel.png \
    ./usr/share/icons/hicolor/24x24/apps/com.example.brosvel.png \
    ./usr/share/icons/hicolor/32x32/apps/com.example.brosvel.png \
    ./usr/share/icons/hicolor/48x48/apps/com.example.brosvel.png \
    ./usr/share/icons/hicolor/64x64/apps/com.example.brosvel.png \
    ./usr/share/icons/hicolor/128x128/apps/com.example.brosvel.png \
    ./usr/share/icons/hicolor/256x256/apps/com.example.brosvel.png; do
    printf '%s\n' "$files" | grep -qx "$file" || { echo "FAIL: $file is not in the package"; failed=1; }
done

for dependency in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6 fonts-liberation2 \
    qt6-translations-l10n; do
    printf '%s\n' "$depends" | tr ',' '\n' | grep -q "^ *$dependency\( \|$\)" ||
        { echo "FAIL: the package does not depend on $dependency (Depends: $depends)"; failed=1; }
done

[ "$failed" -eq 0 ] && echo "ok: $package holds the game's files and depends on: $depends"
exit "$failed"
