#!/usr/bin/env bash
# Builds Zellorin on Debian 12 after installing what is missing, then starts, tests or installs it.
#   ./build.sh run        install, build the game alone, start it
#   ./build.sh test       install, build everything, run every test (unit, sanitizer build, fuzzing, real window)
#   ./build.sh install    install, build the release build, install it for the user running this
#   ./build.sh uninstall  remove that installation again; Zellorin.ini with the highscores stays
#   ./build.sh deb        install, build the Debian package build-deb/zellorin_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")"

what=${1:-run}
jobs=$(nproc 2>/dev/null || echo 2)

# What the build needs; the fonts only where the game runs here (a package only builds).
packages=(g++ make cmake pkgconf qt6-base-dev qt6-svg-dev qt6-translations-l10n
          libturbojpeg0-dev libjpeg62-turbo-dev libgl-dev)
if [ "$what" != deb ]; then
    packages+=(fonts-dejavu-core fonts-liberation2)
fi
if [ "$what" = test ]; then
    packages+=(xvfb xauth xdotool x11-utils python3 clang libclang-rt-14-dev
               desktop-file-utils appstream python3-pyatspi at-spi2-core dbus-daemon
               orca speech-dispatcher openbox locales libglib2.0-bin dconf-gsettings-backend
               qt6-gtk-platformtheme gnome-themes-extra strace procps
               lintian fonts-dejavu-extra)
fi
if [ "$what" = deb ]; then
    packages+=(build-essential debhelper dpkg-dev fakeroot)
fi

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "Please run as root or install sudo." >&2; exit 1; }
        sudo=(sudo)
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -q
    "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# build <preset> [target...]: everything of the preset, or only the targets named.
build() {
    local preset=$1 targets=()
    shift
    [ $# -eq 0 ] || targets=(--target "$@")
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs" "${targets[@]}"
}

# The game is installed per user, into folders that user can write: it keeps Zellorin.ini
# beside its executable. The same places as the CMake install rules with the prefix ~/.local;
# a data folder set in XDG_DATA_HOME is honoured (only an absolute one counts, as in the XDG rules).
bindir=$HOME/.local/bin
datadir=${XDG_DATA_HOME:-$HOME/.local/share}
case $datadir in /*) ;; *) datadir=$HOME/.local/share ;; esac
programdir=$datadir/zellorin

# Refreshes only the caches the user already has: the desktops watch these folders themselves,
# and a cache made here would stay behind after an uninstall.
refresh_caches() {
    if command -v update-desktop-database >/dev/null &&
        [ -f "$datadir/applications/mimeinfo.cache" ]; then
        update-desktop-database -q "$datadir/applications" || true
    fi
    if command -v gtk-update-icon-cache >/dev/null &&
        [ -f "$datadir/icons/hicolor/icon-theme.cache" ]; then
        gtk-update-icon-cache -q -t -f "$datadir/icons/hicolor" || true
    fi
}

install_for_user() {
    # A data folder outside the prefix is handed to CMake as an absolute CMAKE_INSTALL_DATADIR.
    # The install rules (dist/) lay the files and list them in $programdir/install_manifest.txt;
    # they stop before laying any file if the link would leave a copy with highscores behind.
    cmake --preset release -DCMAKE_INSTALL_PREFIX="$HOME/.local" \
        -DCMAKE_INSTALL_BINDIR=bin -DCMAKE_INSTALL_DATADIR="$datadir" >/dev/null
    cmake --build --preset release -j "$jobs"
    cmake --install build-release --strip
    refresh_caches
    echo
    echo "Zellorin is installed for $(id -un):"
    echo "  program     $programdir/zellorin"
    echo "  settings    $programdir/Zellorin.ini (written at the first exit, kept on reinstall and uninstall)"
    echo "  link        $bindir/zellorin"
    echo "  all files   $programdir/install_manifest.txt (menu entry, icons, metadata)"
    echo "Start it from the application menu (Games) or with: zellorin"
    case ":$PATH:" in
    *":$bindir:"*) ;;
    *) echo "Note: $bindir is not on your PATH yet; Debian adds it at the next login." ;;
    esac
}

# Removes what the install manifest beside the program lists, except Zellorin.ini, and a link
# only while it still starts this copy.
uninstall_for_user() {
    local manifest=$programdir/install_manifest.txt f removed=0
    if [ ! -f "$manifest" ]; then
        echo "Nothing was removed: no Zellorin is installed in $programdir" >&2
        echo "(it has no install_manifest.txt)." >&2
        if [ -L "$bindir/zellorin" ]; then
            echo "$bindir/zellorin starts $(readlink "$bindir/zellorin"): to remove that one, run" >&2
            echo "uninstall with XDG_DATA_HOME set as it was for its install." >&2
        fi
        if [ -e "$programdir/zellorin" ]; then
            echo "An installation without that list is removed by installing it again and then" >&2
            echo "uninstalling it." >&2
        fi
        exit 1
    fi
    while IFS= read -r f || [ -n "$f" ]; do
        case $f in
        /*) ;;
        *) continue ;;
        esac
        if [ "$f" = "$manifest" ] || [ "${f##*/}" = Zellorin.ini ]; then
            continue
        fi
        if [ -L "$f" ]; then
            if [ "$(readlink "$f")" != "$programdir/zellorin" ]; then
                echo "Left alone: $f (it starts $(readlink "$f"), another installation)"
                continue
            fi
        elif [ ! -e "$f" ]; then
            echo "Already gone: $f"
            continue
        fi
        rm -f "$f"
        removed=$((removed + 1))
        echo "Removed: $f"
        case $f in
        */icons/*) rmdir "$(dirname "$f")" "$(dirname "$(dirname "$f")")" 2>/dev/null || true ;;
        esac
    done <"$manifest"
    rm -f "$manifest"
    refresh_caches
    if [ -e "$programdir/Zellorin.ini" ]; then
        echo "Your settings and highscores stay in $programdir/Zellorin.ini;"
        echo "installing again uses them. Delete that folder to remove them too."
    else
        rmdir "$programdir" 2>/dev/null || true
    fi
    echo "Zellorin is uninstalled from $programdir ($removed files removed)."
}

# The Debian package, built by Debian's tools (debian/) from a copy of the sources in
# build-deb/zellorin: dpkg-buildpackage leaves the packages in the folder above the sources.
build_deb() {
    local quelle=build-deb/zellorin
    rm -rf build-deb
    mkdir -p "$quelle"
    tar --exclude-vcs --exclude=./build --exclude='./build-*' --exclude=./out \
        --exclude=__pycache__ -cf - . |
        tar -xf - -C "$quelle"
    # dh gives the build a home of its own: the compiler cache stays the user's.
    if [ -n "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && command -v ccache >/dev/null; then
        CCACHE_DIR=${CCACHE_DIR:-$(ccache -k cache_dir)}
        export CCACHE_DIR
    fi
    export DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}"
    (cd "$quelle" && dpkg-buildpackage -b -us -uc)
    rm -rf "$quelle"
    echo
    echo "The package is ready: $(ls build-deb/zellorin_*.deb)"
    echo "Install it for every user of this machine with: sudo apt install ./build-deb/zellorin_*.deb"
}

[ "$what" = uninstall ] || install_missing
case "$what" in
run)
    # The game alone; the tests and benchmarks are built by `test`.
    build default zellorin
    exec ./build/zellorin
    ;;
test)
    build default
    ctest --preset default -j "$jobs"
    build asan
    # The real-window tests (and Orca's) run in the optimised build above; the sanitizer build
    # runs the unit and window tests in-process, which reach the same code in a fraction of the
    # time (the ones that need root run under the sanitizers in CI too).
    ctest --preset asan -j "$jobs" -LE "e2e|orca"
    tests/fuzz/run.sh 30
    ;;
install)
    install_for_user
    ;;
uninstall)
    uninstall_for_user
    ;;
deb)
    build_deb
    ;;
*)
    echo "usage: $0 run|test|install|uninstall|deb" >&2
    exit 2
    ;;
esac
