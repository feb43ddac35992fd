#!/usr/bin/env bash
# Fetches the source of a Debian package into a folder and prints the folder of its unpacked
# source: debian_source.sh PACKAGE VERSION FOLDER. The source comes through apt's own
# configuration, with a deb-src line beside each deb line, in lists of this script's own under
# FOLDER: nothing of the system's apt setup changes. A source fetched before is reused.
set -euo pipefail
package=$1
version=$2
folder=$3
mkdir -p "$folder"
found() { find -H "$folder" -mindepth 1 -maxdepth 1 -type d -name "$package-*" | head -n 1; }
if [ -n "$(found)" ]; then
    found
    exit 0
fi

apt_dir=$folder/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/sources.list.d"
: >"$apt_dir/sources.list"
[ -f /etc/apt/sources.list ] && sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$apt_dir/sources.list"
for sources in /etc/apt/sources.list.d/*.sources; do
    [ -e "$sources" ] || continue
    sed 's/^Types: deb$/Types: deb-src/' "$sources" >"$apt_dir/sources.list.d/$(basename "$sources")"
done
apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list"
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d" -o "Dir::State::Lists=$apt_dir/lists"
    -o "Debug::NoLocking=true")
echo "Fetching the source of $package $version" >&2
apt-get "${apt_options[@]}" update -qq >&2
(cd "$folder" && apt-get "${apt_options[@]}" source -qq "$package=$version" >&2)
rm -rf "$apt_dir"
found
