#!/usr/bin/env bash
# The project's tests, in two tiers (docs/testing.md tells what each step runs, and why):
#
#   ./test.sh         the quick tier, before every commit: installs what is missing, checks the
#                     formatting (clang-format) and the scripts (shellcheck), then builds and runs
#                     every test three times: the release build, a debug build under
#                     AddressSanitizer and UndefinedBehaviorSanitizer, and a release build with
#                     clang. Every build also compiles each header on its own, and bench/.
#   ./test.sh --all   what CI runs (.ci/run): the quick tier, then the rules and the files on
#                     other processors under qemu-user (s390x, i386, arm64, armhf, and the whole
#                     game for armhf); the Debian package, built here and judged; the package
#                     built, judged and tried in clean chroots of Debian unstable and 13, and for
#                     arm64 in unstable's, and each of them checked as a developer's machine
#                     (scripts/debian_chroot_build.sh); last the game for Windows, its tests under
#                     wine, and its installer tried as a player would.
#
# Steps that need root (packages, chroots) use sudo when not run as root.
set -euo pipefail
cd "$(dirname "$0")"
all=false
case "${1:-}" in
    "") ;;
    --all) all=true ;;
    *) echo "usage: ./test.sh [--all]" >&2; exit 2 ;;
esac
source scripts/ensure_packages.sh

# step NAME: starts a step, and ends the one before it; the steps' times are told at the end.
times=()
step_name=
step_start=
step() {
    local now
    now=$(date +%s)
    if [ -n "$step_name" ]; then times+=("$(printf '%4ds  %s' $((now - step_start)) "$step_name")"); fi
    step_name=$1
    step_start=$now
    [ -z "$step_name" ] || echo "== $step_name =="
}
started=$(date +%s)

ensure_packages "${BUILD_PACKAGES[@]}"

step formatting
scripts/check_format.sh

for preset in release sanitize clang; do
    step "$preset"
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    ctest --preset "$preset" -j "$(nproc)"
done

if $all; then
    step "packages for the other steps"
    source scripts/windows_env.sh
    ensure_packages "${CROSS_PACKAGES[@]}" "${PACKAGING_PACKAGES[@]}" "${CHROOT_PACKAGES[@]}" \
        "${WINDOWS_PACKAGES[@]}"
    BROSVEL_ARMHF_SYSROOT=$(scripts/armhf_sysroot.sh | tail -n 1)
    export BROSVEL_ARMHF_SYSROOT
    for preset in s390x i386 arm64 armhf armhf-window; do
        step "$preset, under qemu-user"
        cmake --preset "$preset"
        cmake --build --preset "$preset"
        ctest --preset "$preset" -j "$(nproc)"
    done

    step "Debian package"
    # Built as Debian builds it, from debian/; its tests have run above.
    rm -rf build/debian
    DEB_BUILD_OPTIONS=nocheck DEB_BUILD_PROFILES=nocheck scripts/build_deb.sh build/debian
    sh tests/desktop/package_check.sh build/debian
    # Where an upload is built and where players are: unstable, and Debian 13, the stable
    # release; unstable's build also cross-builds for arm64.
    step "Debian unstable, in a chroot"
    scripts/debian_chroot_build.sh --cross arm64 unstable build/unstable
    step "Debian 13, in a chroot"
    scripts/debian_chroot_build.sh trixie build/trixie

    step windows
    windows_env
    cmake --preset windows
    cmake --build --preset windows
    scripts/on_a_desktop.sh ctest --preset windows -j "$(nproc)"
    rm -f build/windows/brosvel-*-win64.*
    (cd build/windows && cpack)
    scripts/on_a_desktop.sh bash tests/windows/installer_check.sh build/windows/brosvel-*-win64.exe \
        build/windows/tests/window_texts.exe
fi

step ""
echo "== passed, in $(( ($(date +%s) - started) / 60 )) min $(( ($(date +%s) - started) % 60 )) s =="
printf '%s\n' "${times[@]}"
