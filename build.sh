#!/usr/bin/env bash
# Builds Zellorin on Debian 12 after installing what is missing, then starts it or tests it.
#   ./build.sh run    install, build, start the game
#   ./build.sh test   install, build, run every test (unit, sanitizer build, fuzzing, real window)
set -euo pipefail
cd "$(dirname "$0")"

what=${1:-run}
jobs=$(nproc 2>/dev/null || echo 2)

packages=(g++ make cmake pkgconf qt6-base-dev qt6-svg-dev qt6-translations-l10n
          libturbojpeg0-dev libjpeg62-turbo-dev libgl-dev fonts-dejavu-core fonts-liberation2)
if [ "$what" = test ]; then
    packages+=(xvfb xauth xdotool x11-utils python3 clang libclang-rt-14-dev
               python3-pyatspi at-spi2-core dbus-daemon)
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

build() {
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1" -j "$jobs"
}

install_missing
case "$what" in
run)
    build default
    exec ./build/zellorin
    ;;
test)
    build default
    ctest --preset default -j "$jobs"
    build asan
    ctest --preset asan -j "$jobs"
    tests/fuzz/run.sh 60
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
