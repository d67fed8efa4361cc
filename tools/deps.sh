#!/usr/bin/env bash
# Installs the Debian packages a build needs, but only those that are missing.
#   tools/deps.sh play      the game alone (make play)
#   tools/deps.sh package   the game and the Debian package tools (make package)
#   tools/deps.sh [dev]     the game, its tests, benchmarks and checks (make test, make build)
#   tools/deps.sh fuzz      clang and its fuzzing runtime (make fuzz)
#   tools/deps.sh web-test  the browsers for the web edition's browser test
# As root it runs apt-get itself, otherwise sudo; with neither it prints the line to run and fails.
set -euo pipefail

play=(g++ make cmake pkg-config libsqlite3-dev libsdl2-dev libsdl2-ttf-dev libfontconfig-dev
      fonts-sil-abyssinica libsdl2-image-2.0-0)
package=("${play[@]}" dpkg-dev file)
dev=("${package[@]}" libgtest-dev libgmock-dev libbenchmark-dev clang-format libsdl2-image-dev
     desktop-file-utils appstream man-db lintian)

case "${1:-dev}" in
    play) packages=("${play[@]}") ;;
    package) packages=("${package[@]}") ;;
    dev) packages=("${dev[@]}") ;;
    fuzz) packages=(clang libclang-rt-14-dev) ;;  # the fuzzers: clang and its runtime
    web-test) packages=(chromium firefox-esr python3) ;;  # the web edition's browser test
    *) echo "usage: $0 [play|package|dev|fuzz|web-test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing Debian packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
elif command -v sudo >/dev/null 2>&1; then
    sudo apt-get update -q
    sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
else
    echo "Cannot install packages without root or sudo. Run as root:" >&2
    echo "  apt-get install ${missing[*]}" >&2
    exit 1
fi
