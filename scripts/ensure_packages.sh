# shellcheck shell=bash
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

# What testing it needs besides: clang (the compiler family macOS uses) with its libFuzzer, and
# clang-format, the test and benchmark libraries, the desktop's validators, what makes a Debian
# package, a desktop with a screen reader's view of it (an X server, a window manager and what
# maximises a window on it, keys typed, AT-SPI) serifs of other widths than Times New Roman's,
# and a Wayland compositor with Qt's platform for it.
BUILD_PACKAGES=("${PLAY_PACKAGES[@]}" clang libclang-rt-dev clang-format libgtest-dev
    libbenchmark-dev desktop-file-utils appstream dpkg-dev debhelper lintian file
    xvfb x11-utils openbox xdotool wmctrl dbus-daemon at-spi2-core python3-pyatspi
    fonts-dejavu-core fonts-urw-base35 weston qt6-wayland)

# What the rules' and the files' tests need on the other processors: Debian's cross compilers
# for each (with their C libraries) and qemu-user to run what they build.
CROSS_PACKAGES=(g++-s390x-linux-gnu g++-i686-linux-gnu g++-aarch64-linux-gnu
    g++-arm-linux-gnueabihf qemu-user)

# What building the package where an upload is built needs, a clean chroot of that Debian, and
# what fetches another processor's packages to build the window against.
CHROOT_PACKAGES=(debootstrap)
