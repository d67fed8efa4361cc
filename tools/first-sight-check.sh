#!/usr/bin/env bash
# first-sight-check.sh - plays the game in a real window (Xvfb 1366x768 with openbox, driven by
# xdotool) and shows that the card that reads a new sign never covers a cell and never takes a
# click or a drag:
#   1. In play, for each of the first few cards: the card's pixels (found by its plate colour)
#      all lie below the board's last row, the tie line's pixels all lie in the gaps between
#      cells, not one pixel of it inside a cell; and when the card goes, not one pixel of a cell
#      changes with it (a card whose going fell in the same moment as a step of the falling tile
#      says so and does not count; at least one must go cleanly). On the first card, with only the tile it reads on the board
#      and the falling one, a drag that starts on the card still steers the falling tile: it
#      moves the two columns dragged.
#   2. Paused (nothing on the board moves): a press on a bottom-row tile reads it on the card;
#      not one pixel of a cell changes as the card comes, and a click on the card changes not
#      one pixel of the window (nothing under the card takes it, and the card does not either).
# It prints one line a check, "ok" or "FAILED", and exits 1 if one failed.
#
# usage: tools/first-sight-check.sh [-X N] [-o DIR] [-n CARDS] [GAME]
#   -X N      the X display number to use (default 130)
#   -o DIR    where the screenshots go (default: a new /tmp/first-sight-check.*)
#   -n CARDS  cards looked at in play (default 3)
#   GAME      the game binary (default build/release/geez-drop)
# Needs Xvfb, openbox, xdotool, sqlite3 and ImageMagick (import, convert).
set -euo pipefail

display=130
out=""
cards=3
while getopts "X:o:n:" opt; do
    case $opt in
        X) display=$OPTARG ;;
        o) out=$OPTARG ;;
        n) cards=$OPTARG ;;
        *) sed -n '2,20p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
for tool in Xvfb openbox xdotool sqlite3 import convert; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is missing" >&2; exit 2; }
done
game=$(realpath "${1:-build/release/geez-drop}")
[ -x "$game" ] || { echo "$0: no game at $game (make build first)" >&2; exit 2; }
out=${out:-$(mktemp -d /tmp/first-sight-check.XXXXXX)}
mkdir -p "$out"
data=$(mktemp -d)
. "$(dirname "$0")/desktop-session.sh"
desktop_start "$display" "$out"
desktop_on_exit rm -rf "$data"

# A fresh data folder (no sign met yet), English, the first game's hint already seen (it would
# cover the board's middle rows). No lesson banner or cards: the card is the only slate plate.
# Reduced motion: every tile is drawn in its cell, never between two.
"$game" --screenshot "$out/first.png" --frames 2 --data-dir "$data" --lang eng >/dev/null
sqlite3 "$data/prefs.db" "INSERT OR REPLACE INTO prefs VALUES('FirstGameHintShown',1,1,NULL);"

SDL_AUDIODRIVER=dummy "$game" --data-dir "$data" --seed 3 --no-ads --reduced-motion >"$out/game.log" 2>&1 &
game_pid=$!
desktop_keep "$game_pid"
win=$(game_window "$game_pid")
sleep 1
eval "$(xdotool getwindowgeometry --shell "$win")" # WIDTH, HEIGHT

# The canvas (1080x1920) is fitted into the window: window pixel of a canvas x or y.
wx() { canvas_point "$WIDTH" "$HEIGHT" "$1" 0 | cut -d' ' -f1; }
wy() { canvas_point "$WIDTH" "$HEIGHT" 0 "$1" | cut -d' ' -f2; }
# The board's cells: 6x6 of 160 canvas pixels, 12 apart, from (30, 540).
cell_x0() { wx $((30 + 172 * $1)); }
cell_y0() { wy $((540 + 172 * $1)); }
board_bottom=$(wy 1560)
# A mask of the window: every cell white (drawn one window pixel smaller all round, so a pixel
# the renderer rounds onto a cell's edge is still counted as the cell's), the rest black.
cells_mask=$out/cells-mask.png
draw=""
for r in 0 1 2 3 4 5; do
    for c in 0 1 2 3 4 5; do
        draw="$draw rectangle $(($(cell_x0 "$c") + 1)),$(($(cell_y0 "$r") + 1)) $(($(wx $((190 + 172 * c))) - 1)),$(($(wy $((700 + 172 * r))) - 1))"
    done
done
convert -size "${WIDTH}x${HEIGHT}" xc:black -fill white -draw "$draw" "$cells_mask"
echo "window ${WIDTH}x${HEIGHT}; board's last row ends at window y $board_bottom; screenshots in $out"

slate="rgb(36,51,61)"  # the card's plate at night
glow="rgb(255,219,107)" # its tie line and the words under its reading
card_probe_x=$(wx 60)
card_probe_y=$(wy 1600)

shot() { import -window "$win" "$out/$1.png"; }
pixel() { convert "$out/$1.png" -format "%[pixel:p{$2,$3}]" info: | tr -d ' '; }
card_shows() { [ "$(pixel "$1" "$card_probe_x" "$card_probe_y")" = "srgb(36,51,61)" ]; }
# White where a picture has exactly the colour, black elsewhere.
only() { convert "$out/$1.png" -alpha off -fill black +opaque "$2" -fill white -opaque "$2" "$3"; }
count_white() { convert "$1" -colorspace gray -format "%[fx:round(mean*w*h)]" info:; }
# The box of the white pixels: "W H X Y" ("0 0 0 0" when there are none).
box_of() {
    local n
    n=$(count_white "$1")
    if [ "$n" = 0 ]; then echo 0 0 0 0; return; fi
    convert "$1" -format "%@" info: | sed -E 's/^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$/\1 \2 \3 \4/'
}
# Pixels of the colour inside cells.
in_cells() {
    only "$1" "$2" "$out/tmp-colour.png"
    convert "$out/tmp-colour.png" "$cells_mask" -compose multiply -composite "$out/tmp-in.png"
    count_white "$out/tmp-in.png"
}
# Pixels that differ between two pictures, inside cells or in the whole window.
differ_in_cells() {
    convert "$out/$1.png" "$out/$2.png" -alpha off -compose difference -composite \
        -separate -evaluate-sequence max -threshold 0 "$out/tmp-diff.png"
    convert "$out/tmp-diff.png" "$cells_mask" -compose multiply -composite "$out/tmp-in.png"
    count_white "$out/tmp-in.png"
}
differ() {
    convert "$out/$1.png" "$out/$2.png" -alpha off -compose difference -composite \
        -separate -evaluate-sequence max -threshold 0 "$out/tmp-diff.png"
    count_white "$out/tmp-diff.png"
}
# Whether a window pixel of a picture holds a tile's colour (the empty wells and the grey entry
# marker are grey).
coloured() {
    pixel "$1" "$2" "$3" | awk -F'[(),]' '{
        mx = $2; mn = $2
        for (i = 3; i <= 4; i++) { if ($i > mx) mx = $i; if ($i < mn) mn = $i }
        exit !(mx - mn > 40) }'
}
# A point on a cell's plate, left of its numeral: "X Y" in the window.
cell_point() { echo "$(wx $((30 + 172 * $2 + 22))) $(wy $((540 + 172 * $1 + 80)))"; }
# The column of the falling tile in a picture (the highest coloured cell of rows 0 to 4; the
# empty wells and the grey entry marker are grey): 0 to 5, or -1.
falling_column() {
    local r c
    for r in 0 1 2 3 4; do
        for c in 0 1 2 3 4 5; do
            # shellcheck disable=SC2046 # the point is two words, x and y
            if coloured "$1" $(cell_point "$r" "$c"); then
                echo "$c"
                return
            fi
        done
    done
    echo -1
}
failed=0
check() { # ok? description
    if [ "$1" = 0 ]; then echo "ok      $2"; else echo "FAILED  $2"; failed=1; fi
}

# On the first card: a drag of two cells begun on the card, towards the middle, moves the
# falling tile two columns.
drag_check() { # picture with the card
    local before_col step sx sy ex i after_col want
    before_col=$(falling_column "$1")
    step=172
    [ "$before_col" -ge 3 ] && step=-172
    sx=$(wx 540) sy=$(wy 1680) ex=$(wx $((540 + 2 * step)))
    xdotool mousemove --window "$win" "$sx" "$sy" mousedown 1
    for i in 1 2 3 4 5 6 7 8; do
        xdotool mousemove --window "$win" $((sx + (ex - sx) * i / 8)) "$sy"
        sleep 0.03
    done
    xdotool mouseup 1
    sleep 0.15
    shot "card1-dragged"
    after_col=$(falling_column "card1-dragged")
    want=$((before_col + (step > 0 ? 2 : -2)))
    check $((after_col != want)) "card 1: a drag of two cells begun on the card moved the falling tile from column $before_col to $after_col"
    xdotool mousemove --window "$win" $((WIDTH - 5)) 5 # out of the way
}

xdotool windowactivate --sync "$win"
xdotool key Return # Play

# 1. In play.
seen=0 clean_goings=0 prev=""
deadline=$((SECONDS + 90))
n=0
while [ "$seen" -lt "$cards" ] && [ $SECONDS -lt $deadline ]; do
    n=$((n + 1))
    shot "p$n"
    if ! card_shows "p$n"; then
        prev="p$n"
        continue
    fi
    seen=$((seen + 1))
    first="card$seen"
    cp "$out/p$n.png" "$out/$first.png"
    only "$first" "$slate" "$out/card$seen-plate.png"
    read -r cw ch cx cy <<<"$(box_of "$out/card$seen-plate.png")"
    check $((cy <= board_bottom)) "card $seen: its plate spans window x $cx-$((cx + cw - 1)), y $cy-$((cy + ch - 1)), below the last row (ends at $board_bottom)"
    plate_in=$(in_cells "$first" "$slate")
    tie_in=$(in_cells "$first" "$glow")
    # The tie's pixels above the card: the part that runs up beside the tile.
    convert "$out/$first.png" -crop "${WIDTH}x${cy}+0+0" +repage "$out/tmp-above.png"
    only tmp-above "$glow" "$out/card$seen-tie.png"
    read -r tw th tx ty <<<"$(box_of "$out/card$seen-tie.png")"
    check $((tw == 0 || tie_in != 0)) "card $seen: its tie line runs over the board at window x $tx-$((tx + tw - 1)), y $ty-$((ty + th - 1)); $tie_in of its pixels in a cell, $plate_in of the plate's"

    [ "$seen" = 1 ] && drag_check "$first"

    # When the card goes, no cell changes with it.
    last="$first"
    [ "$seen" = 1 ] && last=card1-dragged
    m=0
    while card_shows "$last" && [ $SECONDS -lt $deadline ]; do
        m=$((m + 1))
        shot "card$seen-w$m"
        if card_shows "card$seen-w$m"; then last="card$seen-w$m"; else break; fi
    done
    gone="card$seen-w$m"
    changed=$(differ_in_cells "$last" "$gone")
    if [ "$changed" = 0 ]; then
        clean_goings=$((clean_goings + 1))
        echo "ok      card $seen: as it went ($last -> $gone), 0 cell pixels changed"
    else
        echo "--      card $seen: as it went, $changed cell pixels changed: a step of the falling tile in the same moment, or the card itself (not counted; see $last.png and $gone.png)"
    fi
    prev=$gone
done
check $((seen < cards)) "cards seen in play: $seen of $cards"
check $((clean_goings == 0)) "cards that went with no tile step in the same moment: $clean_goings, each with 0 cell pixels changed"

# 2. Paused: the board stands still.
while card_shows "$prev"; do
    sleep 0.3
    n=$((n + 1))
    shot "p$n"
    prev="p$n"
done
xdotool key space
sleep 0.6
shot paused
col=-1
for c in 0 1 2 3 4 5; do
    # shellcheck disable=SC2046 # the point is two words, x and y
    if coloured paused $(cell_point 5 "$c"); then
        col=$c
        break
    fi
done
check $((col < 0)) "paused: a tile in the bottom row, column $col, in view below the pause panel"
xdotool mousemove --window "$win" "$(wx $((110 + 172 * col)))" "$(wy 1500)" click 1
sleep 0.5
shot paused-read
check $((! $(card_shows paused-read && echo 1 || echo 0))) "paused: a press on that tile read it on the card"
changed=$(differ_in_cells paused paused-read)
check $((changed != 0)) "paused: as the card came, $changed cell pixels changed"
xdotool mousemove --window "$win" "$(wx 540)" "$(wy 1700)" click 1
sleep 0.5
shot paused-card-clicked
changed=$(differ paused-read paused-card-clicked)
check $((changed != 0)) "paused: a click on the card changed $changed pixels of the window"
xdotool mousemove --window "$win" "$(wx 540)" "$(wy 1700)" mousedown 1 \
    mousemove --window "$win" "$(wx 700)" "$(wy 1700)" mousemove --window "$win" "$(wx 880)" "$(wy 1700)" \
    mouseup 1
sleep 0.5
shot paused-card-dragged
changed=$(differ paused-read paused-card-dragged)
check $((changed != 0)) "paused: a drag on the card changed $changed pixels of the window"

exit $failed
