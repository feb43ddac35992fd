#!/usr/bin/env bash
# Builds the Debian package where an upload is built: debian_chroot_build.sh SUITE FOLDER. In a
# clean chroot of SUITE (unstable, trixie, ...) that holds the package's Build-Depends and no
# more, dpkg-buildpackage runs as an ordinary user with every test; then that suite's lintian
# judges the source and binary .changes, and autopkgtest tries the installed package. What it
# made lands in FOLDER. Needs root (chroot, mounts), debootstrap and the network to the mirror.
#
# The chroot's base (debootstrap --variant=minbase, the Build-Depends, lintian and autopkgtest)
# is kept in the cache as a tar file, made anew when it is a week old or the Build-Depends
# change; each build unpacks a fresh copy of it, which is removed afterwards.
set -euo pipefail
suite=$1
output=$(mkdir -p "$2" && cd "$2" && pwd)
project=$(cd "$(dirname "$0")/.." && pwd)
mirror=${BROSVEL_DEBIAN_MIRROR:-http://deb.debian.org/debian}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/brosvel
version=$(dpkg-parsechangelog -l "$project/debian/changelog" -S Version)
depends=$(sed -n '/^Build-Depends:/,/^[A-Z][^ ]*:/p' "$project/debian/control" | sha256sum)
base=$cache/chroot-$suite-${depends:0:12}.tar

root=$(mktemp -d "${TMPDIR:-/tmp}/brosvel-$suite.XXXXXX")
trap 'rm -rf --one-file-system "$root"' EXIT

# in_chroot COMMAND...: runs it in the chroot, as root, with /dev and /proc, in a mount
# namespace of its own so that nothing stays mounted.
in_chroot() {
    unshare --mount --fork sh -euc '
        root=$1
        shift
        mount --make-rprivate /
        mount --rbind /dev "$root/dev"
        mount -t proc proc "$root/proc"
        exec chroot "$root" "$@"' sh "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
        HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}

make_base() {
    echo "Making the $suite chroot's base in $base"
    debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
        { cat "$root.debootstrap.log"; exit 1; }
    rm -f "$root.debootstrap.log"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    # A mirror's Release files for unstable may have expired; allowed for this chroot only.
    echo 'Acquire::Check-Valid-Until "false";' >"$root/etc/apt/apt.conf.d/99brosvel"
    mkdir -p "$root/tmp/control/debian"
    cp "$project/debian/control" "$root/tmp/control/debian/"
    in_chroot apt-get update -qq
    in_chroot apt-get install -y -qq --no-install-recommends build-essential lintian autopkgtest
    in_chroot apt-get build-dep -y -qq /tmp/control
    in_chroot apt-get clean
    rm -rf "$root/tmp/control"
    in_chroot useradd --create-home builder
    mkdir -p "$cache"
    tar --create --file="$base.new" --directory="$root" .
    mv "$base.new" "$base"
    rm -f "$cache"/chroot-"$suite"-*.tar.new
    find "$cache" -maxdepth 1 -name "chroot-$suite-*.tar" ! -path "$base" -delete
}

if [ -f "$base" ] && [ -z "$(find "$base" -mtime +6)" ]; then
    tar --extract --file="$base" --directory="$root"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
else
    make_base
fi

echo "== $suite: dpkg-buildpackage as an ordinary user, with the tests =="
chmod 755 "$root"  # the chroot's /, which mktemp made the administrator's alone
sources=$root/home/builder/brosvel-$version
"$project/scripts/copy_sources.sh" "$sources"
in_chroot chown -R builder:builder "/home/builder/brosvel-$version"
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$project" log -1 --format=%ct)}
in_chroot runuser -u builder -- env HOME=/home/builder SOURCE_DATE_EPOCH="$SOURCE_DATE_EPOCH" \
    DEB_BUILD_OPTIONS="parallel=$(nproc)" \
    sh -c "cd /home/builder/brosvel-$version && dpkg-buildpackage -us -uc"
changes=/home/builder/brosvel_${version}_$(in_chroot dpkg --print-architecture).changes

echo "== $suite: lintian of the source and binary .changes =="
in_chroot lintian --info --display-info --pedantic --fail-on error,warning "$changes"

echo "== $suite: autopkgtest of the installed package =="
in_chroot autopkgtest --quiet "$changes" -- null

cp "$root/home/builder/"brosvel*_"$version"* "$output/"
echo "ok: built and tested in $suite; the packages are in $output"
