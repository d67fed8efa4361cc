#!/usr/bin/env bash
# make web: the libraries (built once, cached outside the clone by tools/web-deps.sh), the icon
# tool for this machine, then the game compiled with emscripten into build/web/.
#   WEB_TESTS=1 also builds the unit suite and the headless game for node (build/web-cmake).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
prefix=$(bash tools/web-deps.sh | tail -1)
# Optimised links run emscripten's JavaScript tools, which need Debian's acorn.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
host=build/web-host
mkdir -p "$host"
if [ ! -x "$host/icongen" ] || [ tools/icongen/IconGen.cpp -nt "$host/icongen" ]; then
    c++ -std=c++20 -O2 tools/icongen/IconGen.cpp -o "$host/icongen"
fi
emcmake cmake -S web -B build/web-cmake -DCMAKE_BUILD_TYPE=Release \
    -DGEEZ_WEB_PREFIX="$prefix" -DGEEZ_HOST_TOOLS="$PWD/$host" -DGEEZ_WEB_OUT="$PWD/build/web" \
    -DGEEZ_WEB_TESTS="$([ "${WEB_TESTS:-0}" = 1 ] && echo ON || echo OFF)" >/dev/null
cmake --build build/web-cmake -j "$jobs"
echo "web edition in build/web"
