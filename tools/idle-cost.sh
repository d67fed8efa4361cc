#!/bin/bash
# What a window of the game costs while it is left alone: wake-ups a second (context switches of
# every thread) and CPU in percent of one core (from the kernel's nanosecond run times), over a
# sampling window, on a fresh Xvfb and a fresh data folder.
#
#   tools/idle-cost.sh [-X DISPLAY] [-q] [-a ACTION] [-s SETTLE] [-d SECONDS] -- BINARY [ARGS...]
#
#   -X N       X display number to start Xvfb on (default 199)
#   -q         music and effects off (stored in the fresh data folder before the start)
#   -a ACTION  shell run after the settle time with DISPLAY set and the window focused, e.g.
#              'xdotool key Return; sleep 1.5; xdotool key space' (start a game, then pause)
#   -s SETTLE  seconds after the start (and again after the action) before sampling (default 4)
#   -d SECONDS length of the sampling window (default 10)
#
# Needs xvfb, xdotool and sqlite3 (for -q). Sound goes to SDL's dummy driver.
set -euo pipefail
display=199 quiet=0 action="" settle=4 seconds=10
while getopts "X:qa:s:d:" opt; do
    case $opt in
        X) display=$OPTARG ;;
        q) quiet=1 ;;
        a) action=$OPTARG ;;
        s) settle=$OPTARG ;;
        d) seconds=$OPTARG ;;
        *) sed -n '2,17p' "$0"; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { sed -n '2,17p' "$0"; exit 2; }

work=$(mktemp -d)
Xvfb ":$display" -screen 0 1080x1920x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
data="$work/data"
mkdir -p "$data"
if [ $quiet = 1 ]; then
    sqlite3 "$data/prefs.db" "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,
        ivalue INTEGER, svalue TEXT); INSERT INTO prefs VALUES('MusicPreference', 1, 0, NULL),
        ('SoundPreference', 1, 0, NULL);"
fi
export DISPLAY=":$display"
HOME="$work" SDL_AUDIODRIVER=dummy "$@" --data-dir "$data" >/dev/null 2>&1 &
game=$!
sleep "$settle"
kill -0 "$game" 2>/dev/null || { echo "idle-cost: $1 did not start (is display :$display free?)" >&2; exit 1; }
if [ -n "$action" ]; then
    window=$(xdotool search --pid "$game" | head -1)
    xdotool windowfocus "$window"
    bash -c "$action"
    sleep "$settle"
fi
switches() { cat /proc/"$game"/task/*/status | awk '/^(non)?voluntary_ctxt/ {s += $2} END {print s}'; }
runtime() { cat /proc/"$game"/task/*/schedstat | awk '{s += $1} END {printf "%d", s}'; }
n0=$(runtime); c0=$(switches)
sleep "$seconds"
n1=$(runtime); c1=$(switches)
threads=$(ls /proc/"$game"/task | wc -l)
kill "$game"
wait "$game" 2>/dev/null || true
awk -v c="$((c1 - c0))" -v n="$((n1 - n0))" -v s="$seconds" -v t="$threads" \
    'BEGIN {printf "wakeups_per_s=%.1f cpu_pct=%.4f threads=%d\n", c / s, n / (s * 1e7), t}'
