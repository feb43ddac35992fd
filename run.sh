#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. The game keeps its three files in
# the folder that run.sh is started from.
set -euo pipefail
start_folder=$PWD
project=$(cd "$(dirname "$0")" && pwd)

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "There is no display to open the game's window on: run ./run.sh in a desktop session." >&2
    exit 1
fi

cd "$project"
source scripts/ensure_packages.sh
ensure_packages "${PLAY_PACKAGES[@]}"
# A build without warnings as errors: a newer compiler's new warnings must not keep anyone from
# playing (the tests build with them).
cmake --preset play >/dev/null
cmake --build --preset play --target brosvel

cd "$start_folder"
exec "$project/build/play/window/brosvel"
