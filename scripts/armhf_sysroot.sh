#!/usr/bin/env bash
# Makes the files of Debian 12 for armhf that building the window for it needs (Qt, the C and
# C++ libraries, the fonts) in a folder of the cache, once a week, and prints the folder's
# path last. Debian's own armhf packages, unpacked: debootstrap's first stage fetches them with
# what they depend on, and each is unpacked whole, as no armhf program can run here to install
# them. Needs root and the network to the mirror.
set -euo pipefail
mirror=${BROSVEL_DEBIAN_MIRROR:-http://deb.debian.org/debian}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/brosvel
sysroot=$cache/sysroot-armhf-bookworm
packages=qt6-base-dev,libc6-dev,libstdc++-12-dev,fonts-liberation2,fonts-dejavu-core,fontconfig-config

if [ ! -f "$sysroot/.made" ] || [ -n "$(find "$sysroot/.made" -mtime +6)" ]; then
    rm -rf "$sysroot" "$sysroot.new"
    echo "Fetching Debian 12's armhf packages into $sysroot" >&2
    debootstrap --foreign --arch=armhf --variant=minbase --include="$packages" bookworm \
        "$sysroot.new" "$mirror" >&2
    for package in "$sysroot.new"/var/cache/apt/archives/*.deb; do
        dpkg-deb --extract "$package" "$sysroot.new"
    done
    rm -rf "$sysroot.new"/var/cache/apt/archives/*.deb
    touch "$sysroot.new/.made"
    mv "$sysroot.new" "$sysroot"
fi
echo "$sysroot"
