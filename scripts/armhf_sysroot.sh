#!/usr/bin/env bash
# Makes the files of this Debian's own release for armhf that building the window for it needs
# (Qt, the C and C++ libraries, the fonts) in a folder of the cache, once a week, and prints the
# folder's path last: the host's Qt builds the tools (moc, rcc) for the target's Qt, so both are
# of one release. Debian's own armhf packages, unpacked: debootstrap's first stage fetches them
# with what they depend on, and each is unpacked whole, as no armhf program can run here to
# install them. Needs root (through sudo when not root) and the network to the mirror.
set -euo pipefail
project=$(cd "$(dirname "$0")/.." && pwd)
mirror=${BROSVEL_DEBIAN_MIRROR:-http://deb.debian.org/debian}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/brosvel
mkdir -p "$cache"
# shellcheck source=scripts/become_root.sh
source "$project/scripts/become_root.sh"
become_root "$@"

case $(cat /etc/debian_version) in
    */sid) suite=unstable ;;
    *) suite=$(sed -n 's/^VERSION_CODENAME=//p' /etc/os-release) ;;
esac
sysroot=$cache/sysroot-armhf-$suite
# The C++ library of the cross compiler's version, which the sysroot's headers must match.
libstdcxx=libstdc++-$(arm-linux-gnueabihf-g++ -dumpversion)-dev
packages=qt6-base-dev,libc6-dev,$libstdcxx,fonts-liberation2,fonts-dejavu-core,fontconfig-config

if [ ! -f "$sysroot/.made" ] || [ -n "$(find "$sysroot/.made" -mtime +6)" ]; then
    rm -rf "$sysroot" "$sysroot.new"
    echo "Fetching the armhf packages of Debian $suite into $sysroot" >&2
    debootstrap --foreign --arch=armhf --variant=minbase --include="$packages" "$suite" \
        "$sysroot.new" "$mirror" >&2
    for package in "$sysroot.new"/var/cache/apt/archives/*.deb; do
        dpkg-deb --extract "$package" "$sysroot.new"
    done
    rm -rf "$sysroot.new"/var/cache/apt/archives/*.deb
    touch "$sysroot.new/.made"
    mv "$sysroot.new" "$sysroot"
    give_back "$sysroot"
fi
# qemu-arm looks for every whole path in the sysroot first: the empty folders of a system that
# debootstrap leaves there (/tmp, /dev, ...) would stand for the host's, and a path reached a
# folder at a time would end in them.
rm -rf "${sysroot:?}"/{boot,dev,home,proc,root,run,sys,tmp}
echo "$sysroot"
