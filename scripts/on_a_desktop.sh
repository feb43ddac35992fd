#!/usr/bin/env bash
# Runs a command on a desktop of its own, as a player's is, and ends it with the command:
#
#   on_a_desktop.sh [--accessibility | --wayland] COMMAND...
#
# By default an X server (Xvfb) with a window manager (openbox), without which no window is ever
# activated; the screen is 1024x768, or BROSVEL_SCREEN's size (1366x768). The server chooses a
# free display itself and says which (-displayfd), so desktops started side by side never share
# one. --accessibility adds what a desktop with a screen reader has: a session bus of its own with
# AT-SPI's accessibility bus on it. --wayland gives a headless Wayland compositor (weston) instead
# of X, its socket in a runtime folder of its own, and a trace of what its clients ask it in the
# file WAYLAND_COMPOSITOR_TRACE names.
#
# Ends with 77, which CTest counts as skipped, where a program it needs is missing; with 1,
# naming the server and what it said, where a server does not start; otherwise as COMMAND ends.
set -euo pipefail

mode=x
case "${1:-}" in
    --accessibility | --wayland) mode=${1#--}; shift ;;
esac
[ $# -gt 0 ] || { echo "usage: on_a_desktop.sh [--accessibility | --wayland] COMMAND..." >&2; exit 2; }

launcher=/usr/libexec/at-spi-bus-launcher
case $mode in
    x) needs=(Xvfb openbox xprop) ;;
    accessibility) needs=(Xvfb openbox xprop dbus-daemon dbus-send "$launcher") ;;
    wayland) needs=(weston) ;;
esac
for need in "${needs[@]}"; do
    command -v "$need" >/dev/null 2>&1 || { echo "skipped: no $need here"; exit 77; }
done

work=$(mktemp -d)
servers=()
trap 'kill "${servers[@]}" 2>/dev/null; wait "${servers[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT

# not_started NAME LOG: says that a server of the desktop did not start, and what it said.
not_started() {
    echo "on_a_desktop.sh: $1 did not start:" >&2
    tail -n 20 "$2" | sed 's/^/    /' >&2
    exit 1
}

# Only a hang waits this long for a server, here and below: a minute in tenths of a second.
tenths=600

# start_announcing NAME VARIABLE COMMAND...: starts a server that writes its address on descriptor
# 3 once it takes connections, and sets VARIABLE to that address. The pipe ends with the server,
# so one that fails is seen at once, without a wait.
start_announcing() {
    local name=$1 variable=$2 address=
    shift 2
    mkfifo "$work/$name.address"
    "$@" 3>"$work/$name.address" >"$work/$name.log" 2>&1 &
    servers+=($!)
    read -r -t 60 address <"$work/$name.address" || true
    [ -n "$address" ] || not_started "$name" "$work/$name.log"
    printf -v "$variable" '%s' "$address"
}

start_x() {
    # Qt wants a runtime folder, which a desktop of one's own has.
    if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
        mkdir -m 700 "$work/runtime"
        export XDG_RUNTIME_DIR=$work/runtime
    fi
    # -noreset: an X server resets when its last client leaves, which would drop the window
    # manager's connection should the look below for it come and go first.
    local display
    start_announcing Xvfb display \
        Xvfb -displayfd 3 -noreset -screen 0 "${BROSVEL_SCREEN:-1024x768}x24" -nolisten tcp
    export DISPLAY=:$display
    openbox >"$work/openbox.log" 2>&1 &
    local wm=$!
    servers+=("$wm")
    # A window shown before the window manager has taken the screen may never be framed.
    for _ in $(seq $tenths); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return
        kill -0 "$wm" 2>/dev/null || break
        sleep 0.1
    done
    # Whether the X server went away under it says whose failure it was.
    if kill -0 "${servers[0]}" 2>/dev/null; then
        echo "(Xvfb on $DISPLAY is running)" >>"$work/openbox.log"
    else
        { echo "(Xvfb on $DISPLAY has ended, saying:)"; cat "$work/Xvfb.log"; } >>"$work/openbox.log"
    fi
    not_started openbox "$work/openbox.log"
}

# A session bus of the desktop's own, and the accessibility bus that AT-SPI's launcher starts
# and names on it, which is what Qt asks for to be heard by a screen reader.
start_accessibility() {
    local bus
    start_announcing dbus-daemon bus dbus-daemon --session --nofork --print-address=3
    export DBUS_SESSION_BUS_ADDRESS=$bus
    "$launcher" --launch-immediately >"$work/at-spi.log" 2>&1 &
    local spi=$!
    servers+=("$spi")
    for _ in $(seq $tenths); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null |
            grep -q 'boolean true' && return
        kill -0 "$spi" 2>/dev/null || break
        sleep 0.1
    done
    not_started at-spi-bus-launcher "$work/at-spi.log"
}

start_wayland() {
    mkdir -m 700 "$work/runtime"
    export XDG_RUNTIME_DIR=$work/runtime WAYLAND_DISPLAY=wayland-desktop
    unset DISPLAY
    # The compositor's own trace of what its clients ask, for a test to read: traced there, a
    # client keeps its own timing.
    export WAYLAND_COMPOSITOR_TRACE=$work/weston.log
    WAYLAND_DEBUG=server weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" \
        --idle-time=0 >"$WAYLAND_COMPOSITOR_TRACE" 2>&1 &
    local compositor=$!
    servers+=("$compositor")
    for _ in $(seq $tenths); do
        [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && return
        kill -0 "$compositor" 2>/dev/null || break
        sleep 0.1
    done
    not_started weston "$work/weston.log"
}

case $mode in
    x) start_x ;;
    accessibility) start_x; start_accessibility ;;
    wayland) start_wayland ;;
esac
status=0
"$@" || status=$?
exit $status
