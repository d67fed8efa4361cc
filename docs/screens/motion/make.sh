#!/usr/bin/env bash
# Makes the motion strips in this folder again: each strip is a row of frames that the game's own
# screenshot command took one after another (seed 4, the built-in player playing), cropped to
# the board and joined side by side. Needs the game built (make build) and ImageMagick.
#   bash docs/screens/motion/make.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=${GEEZ_DROP:-$here/../../../build/release/geez-drop}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# strip NAME "FRAMES" CROP [extra options]: one screenshot per frame, joined into NAME.png.
strip() {
    local name=$1 frames=$2 crop=$3
    shift 3
    local files=()
    for n in $frames; do
        "$game" --screenshot "$work/$name-$n.png" --frames "$n" --autoplay --seed 4 \
            --data-dir "$work/data-$name-$n" "$@" >/dev/null
        files+=("$work/$name-$n.png")
    done
    convert "${files[@]}" -crop "$crop" +repage +append "$here/$name.png"
    echo "$here/$name.png: frames $frames"
}

# Crops of a 540×960 picture: the board's rows 0-1, rows 3-5 and rows 4-5, the whole board.
top=540x190+0+300
low=540x370+0+470
bottom=540x280+0+555
board=540x560+0+290
strip slide "29 30 31 32 33" $top
strip merge "284 285 286 287 289 292" $bottom
strip chain "3268 3270 3272 3274 3284 3286 3288 3300 3302" $low
# Without the lesson cards, so the quiz card of the game over does not hide the game-over card.
strip game-over "13175 13190 13205 13207 13209 13211 13213" $board --no-ads
strip merge-reduced "284 285 286 287 289 292" $bottom --reduced-motion
