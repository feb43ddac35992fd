# shellcheck shell=bash
# shellcheck disable=SC2034  # the lists of packages below are read by the scripts that source this
# Sourced by the scripts at the top of the project: installs the Debian packages they need when
# any is missing.

# ensure_packages PACKAGE...
ensure_packages() {
    if ! command -v dpkg-query >/dev/null 2>&1; then
        echo "Not a Debian system: make sure these are installed: $*" >&2
        return 0
    fi
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local install=(apt-get install -y --no-install-recommends "${missing[@]}")
    if [ "$(id -u)" -eq 0 ]; then
        DEBIAN_FRONTEND=noninteractive apt-get update -qq
        DEBIAN_FRONTEND=noninteractive "${install[@]}"
    elif command -v sudo >/dev/null 2>&1; then
        sudo apt-get update -qq
        sudo DEBIAN_FRONTEND=noninteractive "${install[@]}"
    else
        echo "Missing packages. Install them as root, then run this again:" >&2
        echo "  apt-get install ${missing[*]}" >&2
        exit 1
    fi
}

# What building the game and playing it needs: the compiler, Qt and its Russian, the font the
# window is laid out for, and the renderer of the icons.
PLAY_PACKAGES=(g++ cmake ninja-build qt6-base-dev qt6-translations-l10n fonts-liberation2
    librsvg2-bin)

# What the tests of ./test.sh need besides: clang, a second compiler whose warnings and code
# differ from GCC's, with its libFuzzer, clang-format and shellcheck, the test and benchmark
# libraries, the desktop's validators, a desktop with a screen reader's view of it (an X server, a
# window manager and what maximises a window on it, keys typed, AT-SPI), serifs of other widths
# than Times New Roman's, a Wayland compositor with Qt's platform for it, and mkfs.ext4 for the
# disk image whose power is cut.
BUILD_PACKAGES=("${PLAY_PACKAGES[@]}" clang libclang-rt-dev clang-format shellcheck libgtest-dev
    libbenchmark-dev desktop-file-utils appstream e2fsprogs
    xvfb x11-utils openbox xdotool wmctrl dbus-daemon at-spi2-core python3-pyatspi
    fonts-dejavu-core fonts-urw-base35 weston qt6-wayland)

# What makes the Debian package and judges it (build-essential, which every package's build
# needs; fakeroot: Debian 12's dpkg builds a package as root, or under fakeroot, unless
# debian/control says otherwise).
PACKAGING_PACKAGES=(build-essential dpkg-dev debhelper lintian file fakeroot)

# What the rules' and the files' tests need on the other processors: Debian's cross compilers
# for each (with their C libraries) and qemu-user to run what they build.
CROSS_PACKAGES=(g++-s390x-linux-gnu g++-i686-linux-gnu g++-aarch64-linux-gnu
    g++-arm-linux-gnueabihf qemu-user)

# What building the package where an upload is built needs, a clean chroot of that Debian, and
# what fetches another processor's packages to build the window against.
CHROOT_PACKAGES=(debootstrap)
