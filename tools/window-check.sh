#!/usr/bin/env bash
# Plays the game in a real window, as a player would, and counts what the window shows:
#   merge  two 2s dropped into the leftmost column: does the window show the 4 (and the cell
#          above it empty)? Tried with motion on and with motion off.
#   drags  drags of 1, 2 and 3 cells, slow, steady and quick, on the first tile: how many
#          columns did it move?
# It starts its own Xvfb (1366x768) with openbox on the display given, drives the game with
# xdotool, reads the board's colours off screenshots, and keeps the screenshots.
#
# Usage: tools/window-check.sh [-X :110] [-b build/release/geez-drop] [-o DIR] [-n 10]
#                              [merge|drags|all]
set -euo pipefail

display=":110"
game="build/release/geez-drop"
out=""
tries=10
while getopts "X:b:o:n:" opt; do
    case "$opt" in
        X) display="$OPTARG" ;;
        b) game="$OPTARG" ;;
        o) out="$OPTARG" ;;
        n) tries="$OPTARG" ;;
        *) echo "usage: $0 [-X :110] [-b geez-drop] [-o DIR] [-n tries] [merge|drags|all]" >&2
           exit 2 ;;
    esac
done
shift $((OPTIND - 1))
what="${1:-all}"
for tool in Xvfb openbox xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is missing" >&2; exit 2; }
done
[ -x "$game" ] || { echo "$0: no game at $game (make build first)" >&2; exit 2; }
game="$(cd "$(dirname "$game")" && pwd)/$(basename "$game")"
[ -n "$out" ] || out="$(mktemp -d /tmp/geez-window-check-XXXXXX)"
mkdir -p "$out"

game_pid=""
stop_game() {
    if [ -n "$game_pid" ]; then
        kill "$game_pid" 2>/dev/null || true
        wait "$game_pid" 2>/dev/null || true
        game_pid=""
    fi
}
. "$(dirname "$0")/desktop-session.sh"
desktop_start "${display#:}" "$out"
trap 'stop_game; desktop_stop' EXIT

# The window's inside on the screen: X Y W H.
win_x=0 win_y=0 win_w=0 win_h=0 win_id=""
data=""
# A data folder of its own for a series of tries, on which the first game's hint has been
# seen already (it would cover the board's middle rows).
new_data() {  # [options...]
    data="$(mktemp -d "$out/data-XXXXXX")"
    launch 1 "$@"
    xdotool key Left
    sleep 0.5
    stop_game
}
# Opens the game and starts a game with Enter.
launch() {  # seed [options...]
    local seed="$1"
    shift
    "$game" --data-dir "$data" --seed "$seed" "$@" >>"$data/game.log" 2>&1 &
    game_pid=$!
    win_id=$(game_window "$game_pid")
    sleep 0.8
    eval "$(xdotool getwindowgeometry --shell "$win_id")"
    win_x=$X win_y=$Y win_w=$WIDTH win_h=$HEIGHT
    xdotool windowactivate --sync "$win_id" >/dev/null 2>&1 || true
    xdotool key --window "$win_id" Return
    sleep 0.4
}

# A canvas point (1080x1920) on the screen.
screen_of() {  # canvasX canvasY
    local x y
    read -r x y < <(canvas_point "$win_w" "$win_h" "$1" "$2")
    printf "%d %d" $((win_x + x)) $((win_y + y))
}
# A point on the plate of a board cell, clear of its numeral.
cell_point() {  # row col
    screen_of "$(awk -v c="$2" 'BEGIN { print 30 + 172 * c + 80 - 160 * 0.36 }')" \
        "$(awk -v r="$1" 'BEGIN { print 540 + 172 * r + 80 }')"
}
preview_point() { screen_of 480 405; }

shot() { import -window root "$1"; }
# The colours at screen points of a screenshot, one "r,g,b" per point.
colours() {  # file x1 y1 x2 y2 ...
    local file="$1" format=""
    shift
    while [ $# -gt 0 ]; do
        format="$format%[pixel:p{$1,$2}]\n"
        shift 2
    done
    convert "$file" -format "$format" info: | sed -E 's/^[a-z]+\(([0-9]+),([0-9]+),([0-9]+).*$/\1,\2,\3/'
}
# What a colour is on the night board: two, four, empty, or other.
name_of() {
    awk -F, '{
        split("two 250 224 110 four 245 160 50 empty 54 54 54", k, " ")
        best = "other"; bestd = 30
        for (i = 1; i <= 12; i += 4) {
            d = ($1 - k[i+1]) ^ 2 + ($2 - k[i+2]) ^ 2 + ($3 - k[i+3]) ^ 2
            d = sqrt(d); if (d < bestd) { bestd = d; best = k[i] }
        }
        print best }'
}
cell_is() {  # file row col
    local p
    p="$(cell_point "$2" "$3")"
    # shellcheck disable=SC2086 # the point is two words, x and y
    colours "$1" $p | name_of
}
wait_cell() {  # row col name seconds: polls until the cell shows it
    local file="$out/poll.png"
    for _ in $(seq $(($4 * 5))); do
        shot "$file"
        [ "$(cell_is "$file" "$1" "$2")" = "$3" ] && return 0
        sleep 0.2
    done
    return 1
}

wait_top_two() {  # seconds: polls until a 2 shows in the top row's entry columns
    local file="$out/poll.png" c
    for _ in $(seq $(($1 * 5))); do
        shot "$file"
        for c in 1 2 3; do
            [ "$(cell_is "$file" 0 "$c")" = "two" ] && return 0
        done
        sleep 0.2
    done
    return 1
}

# Whether the falling 2 is in the leftmost column, within `seconds` (rows 0 to 4).
wait_left_two() {  # seconds
    local file="$out/poll.png" r
    for _ in $(seq $(($1 * 5))); do
        shot "$file"
        for r in 0 1 2 3 4; do
            [ "$(cell_is "$file" "$r" 0)" = "two" ] && return 0
        done
        sleep 0.2
    done
    return 1
}

# One try: 0 the window shows the 4 (and the cell above it empty), 1 it does not, 2 the tiles
# did not go where the keys sent them, 3 the next tile is no 2 (neither counts: the try is
# made again with the next seed).
merge_try() {  # seed name try [options...]
    local seed="$1" name="$2" try="$3"
    shift 3
    launch "$seed" "$@"
    shot "$out/poll.png"
    # The first tile is always a 2; the seed picks the next one, and it must be a 2 as well.
    # shellcheck disable=SC2046 # the point is two words, x and y
    if [ "$(colours "$out/poll.png" $(preview_point) | name_of)" != "two" ]; then
        stop_game
        return 3
    fi
    xdotool key --delay 120 Left Left
    if ! wait_left_two 2 || ! wait_cell 5 0 two 6; then
        stop_game
        return 2
    fi
    # The 2 in the bottom row still steers until its next step lands it; then the next tile
    # comes in, in one of columns 1 to 3 of the top row.
    if ! wait_top_two 4; then
        stop_game
        return 2
    fi
    xdotool key --delay 120 Left Left Left Left
    if ! wait_left_two 2; then
        stop_game
        return 2
    fi
    shot "$out/merge-$name-$try-before.png"
    local after="$out/merge-$name-$try-after.png"
    if wait_cell 5 0 four 6; then
        sleep 0.8  # the merge's motion is over
    fi
    shot "$after"
    stop_game
    [ "$(cell_is "$after" 5 0)" = "four" ] && [ "$(cell_is "$after" 4 0)" = "empty" ] && return 0
    echo "  try $try (seed $seed): the window does not show the 4 alone ($after)" >&2
    return 1
}

check_merge() {
    local name shown seed result astray options
    for name in on off; do
        options=()
        [ "$name" = on ] || options=(--reduced-motion)
        new_data "${options[@]}"
        shown=0
        astray=0
        seed=100
        for try in $(seq "$tries"); do
            while :; do
                seed=$((seed + 1))
                result=0
                merge_try "$seed" "$name" "$try" "${options[@]}" || result=$?
                [ "$result" = 2 ] && astray=$((astray + 1))
                [ "$result" -ge 2 ] || break
            done
            [ "$result" = 0 ] && shown=$((shown + 1))
        done
        echo "merge in the leftmost column, motion $name: the 4 shown in $shown of $tries" \
            "($astray tries made again: a key went astray)"
    done
}

# The column of the only 2 on the board, also while it slides from one row to the next: each
# column is sampled from the top of the board to the bottom.
column_of_two() {  # file
    local c y points
    for c in 0 1 2 3 4 5; do
        points=""
        for y in $(seq 560 40 1560); do
            points="$points $(screen_of "$(awk -v c="$c" 'BEGIN { print 30 + 172 * c + 22 }')" "$y")"
        done
        # shellcheck disable=SC2086 # the points are words, x and y each
        if colours "$1" $points | name_of | grep -qx two; then
            echo "$c"
            return
        fi
    done
    echo "?"
}

# Drags `cells` board cells to the right in `moves` pointer moves, `pause` seconds apart.
drag() {  # cells moves pause
    local from to
    from="$(screen_of 540 1300)"
    to="$(awk -v n="$1" 'BEGIN { print 540 + 172 * n }')"
    to="$(screen_of "$to" 1300)"
    local fx=${from% *} fy=${from#* } tx=${to% *}
    xdotool mousemove "$fx" "$fy" mousedown 1
    local i
    for i in $(seq "$2"); do
        sleep "$3"
        xdotool mousemove "$(awk -v a="$fx" -v b="$tx" -v i="$i" -v n="$2" \
            'BEGIN { printf "%d", a + (b - a) * i / n }')" "$fy"
    done
    sleep "$3"
    xdotool mouseup 1
}

check_drags() {
    local cells speed moves pause moved counts
    printf '%-6s %-6s %s\n' "cells" "speed" "columns moved in each try"
    for cells in 1 2 3; do
        for speed in slow steady quick; do
            # Slow: about three cells a second in 4-pixel moves; steady: about 0.4 cell a frame;
            # quick: the whole way in three moves within about 50 ms.
            case "$speed" in
                slow) moves=$((cells * 16)) pause=0.02 ;;
                steady) moves=$(((cells * 5 + 1) / 2)) pause=0.033 ;;
                quick) moves=3 pause=0.015 ;;
            esac
            counts=""
            new_data
            for try in $(seq "$tries"); do
                launch $((try * 7 + cells))
                sleep 0.3
                drag "$cells" "$moves" "$pause"
                sleep 0.3
                shot "$out/drag-$cells-$speed-$try.png"
                moved="$(column_of_two "$out/drag-$cells-$speed-$try.png")"
                [ "$moved" = "?" ] || moved=$((moved - 2))  # the first tile enters column 2
                counts="$counts $moved"
                stop_game
            done
            printf '%-6s %-6s%s\n' "$cells" "$speed" "$counts"
        done
    done
}

case "$what" in
    merge) check_merge ;;
    drags) check_drags ;;
    all) check_merge; check_drags ;;
    *) echo "$0: merge, drags or all" >&2; exit 2 ;;
esac
echo "screenshots: $out"
