#!/usr/bin/env bash
# Builds the Debian package from the sources as they are in the work tree, committed or not:
# build_deb.sh FOLDER [dpkg-buildpackage's options]. The sources are copied to
# FOLDER/brosvel-VERSION, where dpkg-buildpackage builds; the packages land in FOLDER.
# SOURCE_DATE_EPOCH, when unset, is the last commit's time, so that builds of one commit are
# alike wherever and whenever they run.
set -euo pipefail
project=$(cd "$(dirname "$0")/.." && pwd)
folder=$1
shift
version=$(dpkg-parsechangelog -l "$project/debian/changelog" -S Version)
sources=$folder/brosvel-$version
rm -rf "$sources"
"$project/scripts/copy_sources.sh" "$sources"
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -c safe.directory="$project" -C "$project" log -1 --format=%ct)}
cd "$sources"
dpkg-buildpackage --unsigned-source --unsigned-changes --build=binary "$@"
