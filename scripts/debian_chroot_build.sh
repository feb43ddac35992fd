#!/usr/bin/env bash
# Checks the project on another Debian, in clean chroots of it:
#
#   debian_chroot_build.sh [--cross ARCH] SUITE FOLDER
#
# First as a package builder would: in a chroot of SUITE (unstable, trixie, ...) that holds the
# package's Build-Depends and no more, dpkg-buildpackage runs as an ordinary user with every
# test; that suite's lintian judges the source and binary .changes; autopkgtest tries the
# installed package. With --cross ARCH, the package is built for ARCH too, without its tests and
# then with them under qemu-user. Then as a developer's machine of SUITE would: in a chroot that
# also holds what ./test.sh installs, the formatting check with that suite's clang-format and
# its shellcheck, and the release preset (warnings as errors, bench/ included) with its tests, the
# window's on desktops of their own. What the package builds made lands in FOLDER. Needs root
# (through sudo when not root), debootstrap and the network to the mirror.
#
# The chroots' bases are kept in the cache as tar files, made anew when they are a week old or
# what they hold changes (the Build-Depends, the developer's packages, ARCH); each use unpacks a
# fresh copy, which is removed afterwards. Every command in a chroot runs in namespaces of its own
# (mounts, processes), so that nothing it starts outlives it.
set -euo pipefail
project=$(cd "$(dirname "$0")/.." && pwd)
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -c safe.directory="$project" -C "$project" log -1 --format=%ct)}
# shellcheck source=scripts/become_root.sh
source "$project/scripts/become_root.sh"
become_root "$@"
# shellcheck source=scripts/ensure_packages.sh
source "$project/scripts/ensure_packages.sh"

cross=
if [ "${1:-}" = --cross ]; then
    cross=$2
    shift 2
fi
suite=$1
output=$(mkdir -p "$2" && cd "$2" && pwd)
mirror=${BROSVEL_DEBIAN_MIRROR:-http://deb.debian.org/debian}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/brosvel
version=$(dpkg-parsechangelog -l "$project/debian/changelog" -S Version)
jobs=$(nproc)

# key TEXT...: a short name for what a base holds.
key() { printf '%s\n' "$@" | sha256sum | cut -c1-12; }
build_depends=$(sed -n '/^Build-Depends:/,/^[A-Z][^ ]*:/p' "$project/debian/control")
package_base=$cache/chroot-$suite-$(key "$build_depends" "$cross").tar
developer_base=$cache/chroot-$suite-developer-$(key "$build_depends" "$cross" "${BUILD_PACKAGES[*]}").tar

roots=()
trap 'for root in "${roots[@]}"; do rm -rf --one-file-system "$root"; done' EXIT
# new_root: makes an empty folder for a chroot, removed when this script ends.
new_root() {
    root=$(mktemp -d "${TMPDIR:-/tmp}/brosvel-$suite.XXXXXX")
    chmod 755 "$root"  # the chroot's /, which mktemp made the administrator's alone
    roots+=("$root")
}

# in_chroot COMMAND...: runs it in the chroot at $root, as root, with /dev and /proc, in mount and
# PID namespaces of its own: nothing stays mounted, and whatever it leaves running is ended with
# it. (Its shell is the namespace's first process, which a signal without a handler cannot end,
# so the command runs as its child.)
in_chroot() {
    # shellcheck disable=SC2016  # expanded by the shell in the namespaces
    unshare --mount --pid --fork --kill-child sh -euc '
        root=$1
        shift
        mount --make-rprivate /
        mount --bind "$root" "$root"  # a mount point, as / is, for the tests that mount
        mount --rbind /dev "$root/dev"
        mount -t proc proc "$root/proc"
        chroot "$root" "$@"' sh "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
        HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}
# as_builder COMMAND: runs the shell command as the chroot's ordinary user, in the sources.
as_builder() {
    in_chroot runuser -u builder -- env HOME=/home/builder SOURCE_DATE_EPOCH="$SOURCE_DATE_EPOCH" \
        DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS_EXTRA:-}" \
        sh -c "cd /home/builder/brosvel-$version && $1"
}

# unpack BASE: a fresh chroot of BASE at $root.
unpack() {
    new_root
    tar --extract --file="$1" --directory="$root"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
}
# keep BASE KIND: keeps the chroot at $root as BASE, in place of older ones of its KIND (a name
# pattern).
keep() {
    in_chroot apt-get clean
    tar --create --file="$1.new" --directory="$root" .
    mv "$1.new" "$1"
    give_back "$1"
    find "$cache" -maxdepth 1 -name "$2" ! -path "$1" -delete
}
hex12='[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]'

fresh() { [ -f "$1" ] && [ -z "$(find "$1" -mtime +6)" ]; }

make_package_base() {
    echo "Making the $suite chroot's base in $package_base"
    new_root
    debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
        { cat "$root.debootstrap.log"; exit 1; }
    rm -f "$root.debootstrap.log"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    # A mirror's Release files for unstable may have expired; allowed for this chroot only.
    echo 'Acquire::Check-Valid-Until "false";' >"$root/etc/apt/apt.conf.d/99brosvel"
    mkdir -p "$root/tmp/control/debian"
    cp "$project/debian/control" "$root/tmp/control/debian/"
    if [ -n "$cross" ]; then in_chroot dpkg --add-architecture "$cross"; fi
    in_chroot apt-get update -qq
    in_chroot apt-get install -y -qq --no-install-recommends build-essential lintian autopkgtest
    in_chroot apt-get build-dep -y -qq /tmp/control
    if [ -n "$cross" ]; then
        in_chroot apt-get install -y -qq --no-install-recommends "crossbuild-essential-$cross" \
            qemu-user
        in_chroot apt-get build-dep -y -qq -a "$cross" -P cross /tmp/control
    fi
    rm -rf "$root/tmp/control"
    in_chroot useradd --create-home builder
    keep "$package_base" "chroot-$suite-$hex12.tar*"
}

make_developer_base() {
    echo "Making the $suite developer's chroot's base in $developer_base"
    unpack "$package_base"
    in_chroot apt-get update -qq
    in_chroot apt-get install -y -qq --no-install-recommends "${BUILD_PACKAGES[@]}"
    keep "$developer_base" "chroot-$suite-developer-$hex12.tar*"
}

# step TITLE: starts a step, and tells how long the one before it took.
step_title=
step() {
    if [ -n "$step_title" ]; then echo "-- $suite: $step_title: $((SECONDS - step_start)) s"; fi
    step_title=$1
    step_start=$SECONDS
    if [ -n "$step_title" ]; then echo "== $suite: $step_title =="; fi
}

step "the chroots' bases"
fresh "$package_base" || make_package_base
fresh "$developer_base" || make_developer_base

step "dpkg-buildpackage as an ordinary user, with the tests"
unpack "$package_base"
sources=$root/home/builder/brosvel-$version
"$project/scripts/copy_sources.sh" "$sources"
in_chroot chown -R builder:builder "/home/builder/brosvel-$version"
as_builder "dpkg-buildpackage -us -uc"
changes=/home/builder/brosvel_${version}_$(in_chroot dpkg --print-architecture).changes

step "lintian of the source and binary .changes"
in_chroot "/home/builder/brosvel-$version/scripts/lintian_of_a_suite.sh" error,warning "$changes"

step "autopkgtest of the installed package"
in_chroot autopkgtest --quiet "$changes" -- null
cp "$root/home/builder/"brosvel*_"$version"* "$output/"

if [ -n "$cross" ]; then
    step "dpkg-buildpackage -a $cross -Pcross,nocheck"
    DEB_BUILD_OPTIONS_EXTRA=nocheck as_builder "dpkg-buildpackage -a $cross -Pcross,nocheck -us -uc -b"
    step "dpkg-buildpackage -a $cross -Pcross, the tests under qemu-user"
    as_builder "dpkg-buildpackage -a $cross -Pcross -us -uc -b"
    cp "$root/home/builder/"brosvel*_"${version}_$cross".* "$output/"
fi
rm -rf --one-file-system "$root"

step "as a developer's machine: formatting, and the release preset with its tests"
unpack "$developer_base"
"$project/scripts/copy_sources.sh" "$root/root/brosvel"
in_chroot sh -euc "cd /root/brosvel && scripts/check_format.sh &&
    cmake --preset release && cmake --build --preset release && ctest --preset release -j $jobs"

step ""
give_back "$output"
echo "ok: $suite checked; the packages built there are in $output"
