# shellcheck shell=bash
# Sourced by the scripts that need root (debootstrap, chroot, mounts in a namespace of their own).

# become_root "$@": at the top of such a script, runs it again through sudo when it is not run
# as root, keeping the user's cache and mirror, and says plainly what to do when there is no sudo
# either. What it makes for the user is given back to them (give_back).
become_root() {
    [ "$(id -u)" -eq 0 ] && return 0
    if command -v sudo >/dev/null 2>&1; then
        echo "$(basename "$0") needs root: running it through sudo" >&2
        exec sudo -- env XDG_CACHE_HOME="${XDG_CACHE_HOME:-$HOME/.cache}" \
            BROSVEL_DEBIAN_MIRROR="${BROSVEL_DEBIAN_MIRROR:-}" \
            SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-}" "$0" "$@"
    fi
    echo "$(basename "$0") needs root (it runs debootstrap, chroot and mounts), and there is no" \
        "sudo here: run it as root, or install sudo and allow this user to use it" >&2
    exit 1
}

# give_back PATH...: gives what a script run through sudo made back to the user who ran it.
give_back() {
    if [ -n "${SUDO_UID:-}" ]; then chown -R "$SUDO_UID:${SUDO_GID:-}" "$@"; fi
}
