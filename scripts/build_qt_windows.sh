#!/usr/bin/env bash
# Makes Qt for Windows once: Core, Gui, Widgets, Test and the windows platform plugin, shared,
# from Debian's own qt6-base source, with Debian's MinGW-w64 and the host's Qt as the build
# tools. The result is kept outside the work tree, in a cache keyed by Qt's version and the
# switches below, which later runs and fresh clones on this machine reuse. The last line
# printed is the Qt prefix.
set -euo pipefail
project=$(cd "$(dirname "$0")/.." && pwd)
source "$project/scripts/ensure_packages.sh"
ensure_packages g++-mingw-w64-x86-64-posix cmake ninja-build qt6-base-dev qt6-base-dev-tools \
    dpkg-dev perl python3 >&2

# The host's tools must be of the same Qt as the source.
version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
switches=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    # What the game does not use.
    # (OpenGL stays: Qt 6.4's windows platform plugin does not build without it.)
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    # Debian's source has no wintab.h; and without DirectWrite 3 the platform plugin links.
    -DFEATURE_tabletevent=OFF -DFEATURE_directwrite3=OFF
)
key=$(printf '%s %s' "$version" "${switches[*]}" | sha256sum | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/brosvel/qt-windows-$version-$key
if [ -f "$cache/complete" ]; then
    echo "$cache/prefix"
    exit 0
fi

# The source and the build are kept beside the cache until Qt is installed, so that a build cut
# short goes on where it stopped.
work=$cache/work
mkdir -p "$work"
source_dir=$("$project/scripts/debian_source.sh" qt6-base "$version" "$work")

echo "Building Qt for Windows in $cache (some minutes)" >&2
cmake -S "$source_dir" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$project/cmake/mingw-w64-x86_64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_INSTALL_PREFIX="$cache/prefix" "${switches[@]}" >&2
cmake --build "$work/build" >&2
cmake --install "$work/build" >&2
touch "$cache/complete"
rm -rf "$work"
echo "$cache/prefix"
