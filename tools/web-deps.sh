#!/usr/bin/env bash
# Builds the libraries of the web edition once, from Debian's own source packages, with Debian's
# emscripten, into a prefix kept outside the clone and reused by every later build:
#   ${GEEZ_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/geez-drop-web}/<key>/prefix
# The key hashes the source package versions, the compiler's version, this script and the
# patches, so a change to any of them builds a new prefix and never mixes old and new.
# Prints the prefix on its last line. Installs what is missing (as root, or through sudo).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
sources=(libsdl2 libsdl2-ttf freetype graphite2 harfbuzz sqlite3)
tools=(emscripten nodejs cmake make python3 tcl dpkg-dev xz-utils gzip)
jobs="${JOBS:-$(nproc)}"

say() { echo "web-deps: $*" >&2; }
as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"
    elif command -v sudo >/dev/null 2>&1; then sudo "$@"
    else say "needs root for: $*"; exit 1; fi
}
apt_get() { as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"; }

missing=()
for p in "${tools[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    say "installing ${missing[*]}"
    apt_get update -q >&2
    apt_get install -y -q "${missing[@]}" >&2
fi

# Debian's source packages: a deb-src twin of each deb stanza, if none is there yet.
if ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:'; then
    say "adding the source packages' entry to apt"
    src_list=/etc/apt/sources.list.d/geez-drop-web-src.sources
    sed -e 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
        | as_root tee "$src_list" >/dev/null
    apt_get update -q >&2
fi

version_of() { apt-cache showsrc "$1" | awk '/^Version:/ { print $2 }' | sort -V | tail -1; }
versions=""
for s in "${sources[@]}"; do versions+="$s=$(version_of "$s") "; done
key=$( { echo "$versions"; emcc --version | head -1; cat "$0" "$here"/web/*.patch; } \
       | sha256sum | cut -c1-16)
cache="${GEEZ_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/geez-drop-web}"
prefix="$cache/$key/prefix"
if [ -f "$prefix/.complete" ]; then
    say "libraries cached in $prefix"
    echo "$prefix"
    exit 0
fi

# One build at a time per key: a second one waits, then finds the prefix made.
mkdir -p "$cache/$key"
exec 9>"$cache/$key/lock"
flock 9
if [ -f "$prefix/.complete" ]; then echo "$prefix"; exit 0; fi
say "building the libraries ($versions) into $prefix"
work="$cache/$key/work"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
trap 'rm -rf "$work"' EXIT
# The libraries' CMake files record where they were installed, so they are built in place;
# .complete, written last, marks a finished prefix.
stage="$prefix"
cd "$work"
for s in "${sources[@]}"; do
    apt-get source -q --download-only "$s=$(version_of "$s")" >&2
done
for dsc in *.dsc; do dpkg-source -x --no-check "$dsc" >&2; done
dir_of() { find . -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
cflags="-O2"
toolchain_args=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$stage"
                -DCMAKE_FIND_ROOT_PATH="$stage" -DCMAKE_PREFIX_PATH="$stage"
                -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cflags")
# The text libraries (FreeType, Graphite, HarfBuzz, SDL2_ttf) work only when a text changes, so
# they are built for size (CMake's Release would add -O3 after our flags): 77 kB less wasm gzip.
text_args=(-DCMAKE_C_FLAGS=-Os -DCMAKE_CXX_FLAGS=-Os -DCMAKE_C_FLAGS_RELEASE=-DNDEBUG
           -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG)

# SQLite without what the game's SQL never asks for. Some of these change the grammar, so the
# same flags go to the step that writes sqlite3.c (its parser and keyword table) and to the
# compile. The stores write only when something is kept, never in a frame: built for size.
# Triggers stay (RETURNING, which the preference store's counters use, is built on them), and so
# does the memory count (a test of the store's page cache reads it).
sqlite_omit=(-DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_SHARED_CACHE
             -DSQLITE_OMIT_JSON -DSQLITE_OMIT_DATETIME_FUNCS -DSQLITE_OMIT_PROGRESS_CALLBACK
             -DSQLITE_OMIT_TRACE -DSQLITE_OMIT_UTF16 -DSQLITE_OMIT_COMPLETE
             -DSQLITE_OMIT_GET_TABLE -DSQLITE_OMIT_DECLTYPE -DSQLITE_OMIT_AUTHORIZATION
             -DSQLITE_OMIT_TCL_VARIABLE -DSQLITE_OMIT_INCRBLOB -DSQLITE_OMIT_FOREIGN_KEY
             -DSQLITE_OMIT_WINDOWFUNC -DSQLITE_OMIT_ANALYZE -DSQLITE_OMIT_REINDEX
             -DSQLITE_OMIT_EXPLAIN)
build_sqlite() {
    local d; d=$(dir_of sqlite3)
    say "SQLite"
    mkdir -p "$d/native" && (cd "$d/native" && ../configure --disable-tcl -q >&2 &&
                             make -s sqlite3.c OPTS="${sqlite_omit[*]}" >&2)
    emcc -Os -c "$d/native/sqlite3.c" -o sqlite3.o -DSQLITE_THREADSAFE=0 "${sqlite_omit[@]}"
    mkdir -p "$stage/lib" "$stage/include" "$stage/lib/pkgconfig"
    emar rcs "$stage/lib/libsqlite3.a" sqlite3.o
    cp "$d/native/sqlite3.h" "$d/native/sqlite3ext.h" "$stage/include/" 2>/dev/null \
        || cp "$d/native/sqlite3.h" "$stage/include/"
}
build_cmake() {  # dir, then extra cmake flags
    local d="$1"; shift
    emcmake cmake -S "$d" -B "$d/build" -G "Unix Makefiles" "${toolchain_args[@]}" "$@" >&2
    cmake --build "$d/build" -j "$jobs" >&2
    cmake --install "$d/build" >&2
}
build_sdl() {
    local d; d=$(dir_of libsdl2)
    say "SDL2 (with the high-DPI framebuffer mend)"
    patch -d "$d" -p1 < "$here/web/sdl-highdpi-framebuffer.patch" >&2
    # The page draws through SDL's software framebuffer (SDL never takes the GL path in a
    # browser) and reads no joysticks or sensors: those parts are left out (35 kB wasm gzip).
    build_cmake "$d" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
        -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF \
        -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF
}
# FreeType with only what the game's TrueType font needs: the TrueType driver (with its hinting
# as Debian has it), the sfnt tables, the autofitter and the two outline renderers. The other
# font formats, the PostScript glyph names, SDF, SVG and the gzip reader are left out (128 kB
# less wasm gzip); the text is set and drawn exactly as before, pixel for pixel.
build_freetype() {
    local d; d=$(dir_of freetype)
    say "FreeType (TrueType only)"
    sed -i -E '/FT_USE_MODULE/{/autofit_module_class|tt_driver_class|sfnt_module_class|ft_smooth_renderer_class|ft_raster1_renderer_class/!d}' \
        "$d/include/freetype/config/ftmodule.h"
    sed -i 's|^#define FT_CONFIG_OPTION_USE_ZLIB$|/* no gzip reader */|' \
        "$d/include/freetype/config/ftoption.h"
    build_cmake "$d" "${text_args[@]}" -DBUILD_SHARED_LIBS=OFF \
        -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE \
        -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE
}
# Debian's HarfBuzz shapes with Graphite wherever a font carries Graphite rules, as the game's
# font does. Graphite places glyphs at the font's own advances; HarfBuzz's OpenType shaper
# rounds each advance to FreeType's hinted whole pixels, which sets most texts a few pixels wider
# than the desktop does (a caption at 20 px: 40 pixels instead of 38). So the web's HarfBuzz has
# Graphite too, and both editions set each text to the same width.
build_graphite2() {
    say "Graphite"
    build_cmake "$(dir_of graphite2)" "${text_args[@]}" -DBUILD_SHARED_LIBS=OFF
}
build_harfbuzz() {
    say "HarfBuzz (with Graphite, as Debian's)"
    build_cmake "$(dir_of harfbuzz)" "${text_args[@]}" -DBUILD_SHARED_LIBS=OFF \
        -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GRAPHITE2=ON -DHB_BUILD_SUBSET=OFF -DHB_HAVE_GLIB=OFF \
        -DHB_HAVE_GOBJECT=OFF -DHB_HAVE_ICU=OFF
}
build_ttf() {
    say "SDL2_ttf"
    build_cmake "$(dir_of libsdl2-ttf)" "${text_args[@]}" -DBUILD_SHARED_LIBS=OFF \
        -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
}

# SDL's configure step is the slow one (each check runs emcc): it runs beside the others.
build_sdl > "$work/sdl.log" 2>&1 &
sdl_pid=$!
build_sqlite
build_freetype
build_graphite2
build_harfbuzz
if ! wait "$sdl_pid"; then cat "$work/sdl.log" >&2; say "SDL2 failed"; exit 1; fi
build_ttf
printf '%s\n' "$versions" > "$stage/VERSIONS"
touch "$stage/.complete"
say "libraries ready in $prefix"
echo "$prefix"
