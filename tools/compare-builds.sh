#!/usr/bin/env bash
# compare-builds.sh - two builds of the game, and another X program beside them, measured in
# interleaved rounds, so that the machine's load and state fall on all of them alike; prints one
# table of medians (min–max over the rounds).
#
#   tools/compare-builds.sh [-r ROUNDS] [-X N] [-o DIR] [-m MEASURE] [-p PEER] -- OLD NEW
#     -r ROUNDS   rounds (default 7)
#     -X N        X display numbers N and N+1 are used (default 411)
#     -o DIR      where every measurement's output is kept (default: a new folder in /tmp)
#     -m MEASURE  the window-measuring script, measure-window.sh (default: $MEASURE_WINDOW, else
#                 ../shared/tools/measure-window.sh beside the project)
#     -p PEER     another X program whose start screen is measured in each round, e.g.
#                 /usr/games/ltris (default: none)
#
# Each round, for OLD and then NEW: 200 headless games (seed 7) under /usr/bin/time; the start
# screen, and a game played by the built-in player (seed 1), through MEASURE (10 s each, sound to
# SDL's dummy driver); the start screen and the pause left alone with music and effects off
# (tools/idle-cost.sh -q); then PEER's start screen through MEASURE. A round takes about three
# minutes. OLD and NEW are game binaries (each finds its assets as an installed or built game
# does); same seeds give the same headless summary only if the two builds play alike.
set -euo pipefail
rounds=7 display=411 out="" measure=${MEASURE_WINDOW:-} peer=""
here=$(cd "$(dirname "$0")" && pwd)
usage() { sed -n '2,20p' "$0" >&2; exit 2; }
while getopts "r:X:o:m:p:" opt; do
    case $opt in
        r) rounds=$OPTARG ;;
        X) display=$OPTARG ;;
        o) out=$OPTARG ;;
        m) measure=$OPTARG ;;
        p) peer=$OPTARG ;;
        *) usage ;;
    esac
done
shift $((OPTIND - 1))
[ "${1:-}" = "--" ] && shift
[ $# -eq 2 ] || usage
[[ $rounds =~ ^[1-9][0-9]*$ ]] || { echo "$0: -r needs a whole number of at least 1" >&2; exit 2; }
[ -n "$measure" ] || measure=$here/../../shared/tools/measure-window.sh
[ -f "$measure" ] || { echo "$0: no measure-window.sh at $measure (give it with -m)" >&2; exit 2; }
for tool in /usr/bin/time Xvfb xdotool sqlite3; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is missing" >&2; exit 2; }
done
builds=(old new)
declare -A binary=([old]=$(realpath "$1") [new]=$(realpath "$2"))
for b in "${builds[@]}"; do
    [ -x "${binary[$b]}" ] || { echo "$0: ${binary[$b]} is not a program" >&2; exit 2; }
done
[ -n "$out" ] || out=$(mktemp -d /tmp/compare-builds.XXXXXX)
mkdir -p "$out"

window() {  # file command...: one measured start, 10 s left alone
    bash "$measure" -X "$display" -n 1 -w 0 -d 10 -- "${@:2}" >"$1" 2>&1 || true
}

measure_build() {  # build round
    local g=${binary[$1]} f=$out/$1-$2 data
    data=$(mktemp -d)
    /usr/bin/time -f "%U %S" -o "$f.time" "$g" --headless --autoplay --games 200 --seed 7 \
        --data-dir "$data" >"$f.headless" 2>&1 || true
    rm -rf "$data"
    window "$f.start" env SDL_AUDIODRIVER=dummy "$g"
    window "$f.game" env SDL_AUDIODRIVER=dummy "$g" --autoplay --seed 1
    bash "$here/idle-cost.sh" -X $((display + 1)) -q -- "$g" >"$f.idle" 2>&1 || true
    bash "$here/idle-cost.sh" -X $((display + 1)) -q \
        -a 'xdotool key Return; sleep 1.5; xdotool key space' -- "$g" >"$f.pause" 2>&1 || true
}

for ((r = 1; r <= rounds; r++)); do
    for b in "${builds[@]}"; do measure_build "$b" "$r"; done
    if [ -n "$peer" ]; then
        # shellcheck disable=SC2086 # the peer may come with its own arguments
        window "$out/peer-$r.start" $peer
    fi
    echo "round $r of $rounds done $(date +%T)" >&2
done

# value KEY FILE...: KEY's value on each file's last line that has it
value() {
    local key=$1
    shift
    for f in "$@"; do
        [ -f "$f" ] && tr ' ' '\n' <"$f" | sed -n "s/^$key=//p" | tail -1
    done
}
# The median and the range of the numbers on standard input, or "–" when there are none.
spread() {
    sort -g | awk 'function f(x) { return x >= 1000 ? sprintf("%.0f", x) : sprintf("%.4g", x) }
        {v[NR] = $1}
        END {
            if (NR == 0) { print "–"; exit }
            m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            if (v[1] == v[NR]) print f(m); else print f(m) " (" f(v[1]) "–" f(v[NR]) ")"
        }'
}
# Frames of the headless games per second of CPU (user and system), in millions.
per_cpu_second() {  # build
    local r frames
    for ((r = 1; r <= rounds; r++)); do
        frames=$(value frames "$out/$1-$r.headless")
        if [ -z "$frames" ] || [ ! -s "$out/$1-$r.time" ]; then continue; fi
        awk -v f="$frames" '{printf "%.4f\n", f / ($1 + $2) / 1e6}' "$out/$1-$r.time"
    done
}
files() {  # build kind
    local r
    for ((r = 1; r <= rounds; r++)); do echo "$out/$1-$r.$2"; done
}
row() {  # label key kind [peer]
    local line="| $1 |" b
    for b in "${builds[@]}"; do
        # shellcheck disable=SC2046 # one file name a round
        line+=" $(value "$2" $(files "$b" "$3") | spread) |"
    done
    if [ -n "$peer" ]; then
        if [ "${4:-}" = peer ]; then
            # shellcheck disable=SC2046
            line+=" $(value "$2" $(files peer start) | spread) |"
        else
            line+=" – |"
        fi
    fi
    echo "$line"
}

header="| figure, median (min–max) of $rounds rounds | old: ${binary[old]} | new: ${binary[new]} |"
rule="|---|---:|---:|"
if [ -n "$peer" ]; then
    header+=" ${peer%% *} |"
    rule+="---:|"
fi
echo "$header"
echo "$rule"
declare -A headless
line="| headless, million frames a CPU second |"
for b in "${builds[@]}"; do
    headless[$b]=$(per_cpu_second "$b" | spread)
    line+=" ${headless[$b]} |"
done
[ -n "$peer" ] && line+=" – |"
echo "$line"
line="| headless, new ÷ old (medians) | | $(awk -v o="${headless[old]%% *}" -v n="${headless[new]%% *}" \
    'BEGIN {if (o > 0) printf "%.2f×", n / o; else print "–"}') |"
[ -n "$peer" ] && line+=" |"
echo "$line"
row "headless, frames a second as printed (wall clock)" fps headless
row "first paint, ms" first_paint_ms start peer
row "peak memory of the start screen, kB" peak_rss_kb start peer
row "private memory of the start screen, kB" rss_anon_kb start peer
row "start screen left alone 10 s, % of a core" cpu_pct_10s start peer
row "the X server meanwhile, %" xvfb_cpu_pct_10s start peer
row "in game (built-in player), %" cpu_pct_10s game
row "the X server in game, %" xvfb_cpu_pct_10s game
row "peak memory in game, kB" peak_rss_kb game
row "idle start screen, sound off, %" cpu_pct idle
row "idle start screen, wake-ups a second" wakeups_per_s idle
row "pause, sound off, %" cpu_pct pause
row "pause, wake-ups a second" wakeups_per_s pause
for b in "${builds[@]}"; do
    # shellcheck disable=SC2046
    echo "$b headless summaries: $(value frames $(files "$b" headless) | sort -u | wc -l) distinct frame count(s): $(sed -n 's/ seconds=.*//p' "$out/$b-1.headless")"
done
echo "outputs: $out"
