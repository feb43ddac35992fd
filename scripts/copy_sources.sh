#!/usr/bin/env bash
# Copies the sources as they are in the work tree, committed or not, to FOLDER:
# copy_sources.sh FOLDER. Tracked files and new ones not ignored; a tracked file deleted from
# the work tree is left out, and so is everything a build made.
set -euo pipefail
project=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
# present: passes on the names (NUL-ended) of the files that are there.
present() {
    local name
    while IFS= read -r -d '' name; do
        if [ -e "$name" ] || [ -L "$name" ]; then printf '%s\0' "$name"; fi
    done
}
(cd "$project" && git -c safe.directory="$project" ls-files -z --cached --others --exclude-standard | present |
    tar --null --files-from=- --create --file=-) |
    tar --extract --file=- --directory="$1"
