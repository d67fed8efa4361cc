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
if [ "${WEB_TESTS:-0}" = 1 ] && { [ ! -x "$host/soundgen" ] ||
    [ -n "$(find tools/soundgen game/audio -newer "$host/soundgen" -name '*.cpp' -o -newer "$host/soundgen" -name '*.h')" ]; }; then
    c++ -std=c++20 -O2 -I. tools/soundgen/SoundGen.cpp game/audio/SoundClips.cpp -o "$host/soundgen"
fi
# Node runs the tests, without its fetch: with it, emscripten 3.1.6's loader tries to fetch the
# wasm as a URL and fails (and emcmake's own flag for wasm threads is gone in node 20).
emcmake cmake -S web -B build/web-cmake -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" \
    -DGEEZ_WEB_PREFIX="$prefix" -DGEEZ_HOST_TOOLS="$PWD/$host" -DGEEZ_WEB_OUT="$PWD/build/web" \
    -DGEEZ_WEB_TESTS="$([ "${WEB_TESTS:-0}" = 1 ] && echo ON || echo OFF)" >/dev/null
cmake --build build/web-cmake -j "$jobs" -- --no-print-directory
echo "web edition in build/web"
