#!/usr/bin/env bash
# memory-split.sh - where a window program's memory goes: starts it on a fresh Xvfb (1080x1920,
# sound to SDL's dummy driver, an empty HOME), waits, and sums the resident pages of each of its
# mappings (/proc/PID/smaps) into groups: the program itself, SQLite, the text stack, SDL2,
# SDL2's own dependencies, the C and C++ runtime, GLib, the window picture shared with the X
# server, private memory, and other libraries. Works for any X program, so the game can be set
# beside another one.
#
#   tools/memory-split.sh [-X N] [-s SECONDS] -- COMMAND [ARGS...]
#     -X N        the X display number to use (default 431)
#     -s SECONDS  how long after the start to read (default 4)
#
# Prints one "kB group" line each, largest first, then VmRSS and VmHWM (the peak) in kB.
# A shared library's pages count in full for every program that maps them (as VmRSS does).
set -euo pipefail
display=431 settle=4
while getopts "X:s:" opt; do
    case $opt in
        X) display=$OPTARG ;;
        s) settle=$OPTARG ;;
        *) sed -n '2,15p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ "${1:-}" = "--" ] && shift
[ $# -ge 1 ] || { sed -n '2,15p' "$0" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "$0: Xvfb is missing (apt-get install xvfb)" >&2; exit 2; }
command=("$@")
case $1 in */*) command[0]=$(realpath "$1") ;; esac  # it runs from the fresh HOME

home=$(mktemp -d)
Xvfb ":$display" -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
program=""
finish() {
    [ -z "$program" ] || { kill "$program" 2>/dev/null || true; wait "$program" 2>/dev/null || true; }
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    rm -rf "$home"
}
trap finish EXIT
sleep 1
kill -0 "$xvfb" 2>/dev/null || { echo "$0: Xvfb did not start on :$display (in use?)" >&2; exit 2; }
(cd "$home" && DISPLAY=":$display" HOME="$home" SDL_AUDIODRIVER=dummy exec "${command[@]}" >/dev/null 2>&1) &
program=$!
sleep "$settle"
kill -0 "$program" 2>/dev/null || { echo "$0: $1 ended before it was read" >&2; exit 1; }

exe=$(readlink -f "/proc/$program/exe")
awk -v exe="$exe" '
/^[0-9a-f]+-[0-9a-f]+ / { name = $6 }
/^Rss:/ {
    g = "other libraries"
    if (name == "" || name ~ /^\[(heap|stack|anon)/) g = "heap and other private memory"
    else if (name ~ /SYSV/) g = "window picture (shared with X)"
    else if (name == exe) g = "the program itself"
    else if (name ~ /libsqlite3/) g = "SQLite"
    else if (name ~ /lib(harfbuzz|graphite2|freetype|png16|brotli|SDL2_ttf)/) g = "text: SDL_ttf, HarfBuzz, Graphite, FreeType, libpng, brotli"
    else if (name ~ /libSDL2-2/) g = "SDL2"
    else if (name ~ /lib(glib|pcre2)/) g = "GLib"
    else if (name ~ /lib(c|m|stdc\+\+|gcc_s)\.so|ld-linux/) g = "C and C++ runtime"
    else if (name ~ /lib(X|xcb|xkb|wayland|drm|gbm|decor|pulse|sndfile|FLAC|vorbis|opus|ogg|mpg123|mp3lame|asound|samplerate|dbus|systemd|gcrypt|gpg-error|lzma|zstd|lz4|cap|asyncns|ffi|expat|bsd|md|z\.so|pthread)/ || name ~ /pulseaudio/) g = "SDL2'"'"'s own dependencies (X11, Wayland, PulseAudio, D-Bus...)"
    kb[g] += $2
}
END { for (g in kb) printf "%6d %s\n", kb[g], g }' "/proc/$program/smaps" | sort -rn
awk '/^VmRSS|^VmHWM/ { printf "%6d %s\n", $2, $1 }' "/proc/$program/status"
