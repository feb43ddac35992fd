#!/usr/bin/env bash
# Installs what is missing, checks the sources' formatting, then builds and runs every test three
# times: in the release build, in a debug build under AddressSanitizer and
# UndefinedBehaviorSanitizer, and in a release build with clang. Every build also compiles each
# header on its own. Then builds the rules and the files for other processors (big-endian
# s390x, 32-bit i386 and armhf, arm64), and the whole game for armhf against Debian's armhf Qt,
# and runs their tests under qemu-user; builds the Debian
# package from debian/ and checks what it holds and what lintian says of it, and builds it
# again in clean chroots of Debian unstable and 13 with its tests, lintian and autopkgtest
# there (scripts/debian_chroot_build.sh); and last builds the game for Windows, runs its tests
# there under wine, and installs the Windows package there as a player would.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure_packages.sh
source scripts/windows_env.sh
ensure_packages "${BUILD_PACKAGES[@]}"

echo "== formatting =="
scripts/check_format.sh

for preset in release sanitize clang; do
    echo "== $preset =="
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    ctest --preset "$preset" -j "$(nproc)"
done

ensure_packages "${CROSS_PACKAGES[@]}" "${CHROOT_PACKAGES[@]}"
BROSVEL_ARMHF_SYSROOT=$(scripts/armhf_sysroot.sh | tail -n 1)
export BROSVEL_ARMHF_SYSROOT
for preset in s390x i386 arm64 armhf armhf-window; do
    echo "== $preset, under qemu-user =="
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    ctest --preset "$preset" -j "$(nproc)"
done

echo "== Debian package =="
# Built as Debian builds it, from debian/; its tests have run above.
rm -rf build/debian
DEB_BUILD_OPTIONS=nocheck DEB_BUILD_PROFILES=nocheck scripts/build_deb.sh build/debian
sh tests/desktop/package_check.sh build/debian
# Where an upload is built and where players are: unstable, and Debian 13, the stable release.
for suite in unstable trixie; do
    scripts/debian_chroot_build.sh "$suite" "build/$suite"
done

echo "== windows =="
windows_env
cmake --preset windows
cmake --build --preset windows
scripts/on_a_desktop.sh ctest --preset windows -j "$(nproc)"
rm -f build/windows/brosvel-*-win64.*
(cd build/windows && cpack)
scripts/on_a_desktop.sh bash tests/windows/installer_check.sh build/windows/brosvel-*-win64.exe \
    build/windows/tests/window_texts.exe
