# shellcheck shell=bash
# Sourced by test.sh after ensure_packages.sh: sets up what the windows preset builds and tests
# with. Qt for Windows is made when it is missing (scripts/build_qt_windows.sh, cached), and the
# tests run under wine, in a prefix of the game's own in the same cache.

# What building for Windows, packaging and testing under wine need (the installer is tried on
# a desktop of its own: Xvfb, a window manager and keys typed by xdotool, in a Russian locale
# made from the definitions in locales).
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine wine64 icoutils nsis xvfb x11-utils openbox xdotool
    locales)

windows_env() {
    ensure_packages "${WINDOWS_PACKAGES[@]}"
    BROSVEL_QT_WINDOWS=$(scripts/build_qt_windows.sh | tail -n 1)
    export BROSVEL_QT_WINDOWS
    # Debian has Google Benchmark for Windows only as its source, which the windows preset builds.
    local benchmark
    benchmark=$(dpkg-query -W -f='${Version}' libbenchmark-dev)
    BROSVEL_BENCHMARK_SOURCE=$(scripts/debian_source.sh benchmark "$benchmark" \
        "${XDG_CACHE_HOME:-$HOME/.cache}/brosvel/benchmark-source-$benchmark")
    export BROSVEL_BENCHMARK_SOURCE
    export WINEDEBUG=-all
    export WINEPREFIX=${XDG_CACHE_HOME:-$HOME/.cache}/brosvel/wine
    # The runtime's DLLs and Qt's, found by wine as Windows finds those beside a program.
    local runtime
    runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
    export WINEPATH="$runtime;/usr/x86_64-w64-mingw32/lib;$BROSVEL_QT_WINDOWS/bin"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        mkdir -p "$WINEPREFIX"
        wineboot --init >/dev/null 2>&1 || true
        wineserver --wait
    fi
    wine_times_new_roman
}

# Windows has Times New Roman, the font the window is laid out for; wine has none, and is told
# to take its metric twin, Liberation Serif, for it.
wine_times_new_roman() {
    local key='HKCU\Software\Wine\Fonts\Replacements'
    wine reg query "$key" /v 'Times New Roman' >/dev/null 2>&1 ||
        wine reg add "$key" /v 'Times New Roman' /d 'Liberation Serif' /f >/dev/null 2>&1
    wineserver --wait
}
