#!/usr/bin/env bash
# Copies the sources as they are in the work tree, committed or not, to FOLDER:
# copy_sources.sh FOLDER. Tracked files and new ones not ignored; a tracked file deleted from
# the work tree is left out, and so is everything a build made.
set -euo pipefail
project=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
(cd "$project" && git ls-files -z --cached --others --exclude-standard |
    tar --null --files-from=- --ignore-failed-read --create --file=- 2>/dev/null) |
    tar --extract --file=- --directory="$1"
