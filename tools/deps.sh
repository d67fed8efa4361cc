#!/usr/bin/env bash
# Installs the Debian packages the build needs, but only those that are missing.
# As root it runs apt-get itself, otherwise sudo; with neither it prints the line to run and fails.
set -euo pipefail

packages=(g++ make cmake pkg-config libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev
          clang-format libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libfontconfig-dev
          fonts-sil-abyssinica)
# Named packages instead, for tools that need more (the fuzzers: clang and its runtime).
if [ $# -gt 0 ]; then
    packages=("$@")
fi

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
