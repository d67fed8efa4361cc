#!/usr/bin/env bash
# hidden-board-check.sh - plays the game in a real window (Xvfb 1366x768 with openbox, driven by
# xdotool) and shows that no tile moves while the player cannot see the board: the window away
# (another window has the focus), the welcome-back card when it comes back, the quiz card that
# follows "Later" on the rating prompt, and the window minimised. For each it takes a screenshot of the window when
# the board is hidden and another one later, and prints how many pixels of the board differ
# between them (0: nothing moved); then it shows the count-in and that play goes on after it.
#
# usage: tools/hidden-board-check.sh [-X N] [-o DIR] [GAME]
#   -X N    the X display number to use (default 120)
#   -o DIR  where the screenshots go (default: a new /tmp/hidden-board.*)
#   GAME    the game binary (default build/release/geez-drop)
# Needs Xvfb, openbox, xdotool, xmessage and ImageMagick (import, compare, convert).
set -euo pipefail

display=120
out=""
while getopts "X:o:" opt; do
    case $opt in
        X) display=$OPTARG ;;
        o) out=$OPTARG ;;
        *) sed -n '2,13p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
game=$(realpath "${1:-build/release/geez-drop}")
out=${out:-$(mktemp -d /tmp/hidden-board.XXXXXX)}
mkdir -p "$out"
data=$(mktemp -d)
. "$(dirname "$0")/desktop-session.sh"
desktop_start "$display" "$out"
desktop_on_exit rm -rf "$data"

# A fresh data folder: English, the first-game hint already seen, and one start short of the
# rating prompt, so that the restart below brings it up over the new game.
"$game" --screenshot "$out/first.png" --data-dir "$data" --lang eng >/dev/null
sqlite3 "$data/prefs.db" "INSERT OR REPLACE INTO prefs VALUES('GamePlayed',1,14,NULL);
    INSERT OR REPLACE INTO prefs VALUES('FirstGameHintShown',1,1,NULL);"

SDL_AUDIODRIVER=dummy "$game" --data-dir "$data" >"$out/game.log" 2>&1 &
game_pid=$!
desktop_keep "$game_pid"
win=$(game_window "$game_pid")
sleep 1
eval "$(xdotool getwindowgeometry --shell "$win")"  # WIDTH, HEIGHT
# The canvas (1080x1920) is fitted into the window; the board spans canvas rows 540 to 1560.
board=$(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
    s = w / 1080; if (h / 1920 < s) s = h / 1920;
    x = (w - 1080 * s) / 2; y = (h - 1920 * s) / 2;
    printf "%dx%d+%d+%d", 1080 * s, 1020 * s, x, y + 540 * s }')
echo "window ${WIDTH}x${HEIGHT}, board $board, screenshots in $out"

shot() { import -window "$win" "$out/$1.png"; }
# Pixels of the board that differ between two screenshots.
moved() {
    local shot
    for shot in "$1" "$2"; do
        convert "$out/$shot.png" -crop "$board" +repage "$out/$shot-board.png"
    done
    compare -metric AE "$out/$1-board.png" "$out/$2-board.png" null: 2>&1 || true
}
# A point of the window given in canvas pixels.
click() {
    local x y
    read -r x y < <(canvas_point "$WIDTH" "$HEIGHT" "$1" "$2")
    xdotool mousemove --window "$win" "$x" "$y" click 1
}

xdotool windowactivate --sync "$win"
xdotool key Return # Play
sleep 4
shot 1-playing

# 1. Away: another window takes the focus for 20 seconds.
xmessage -geometry 300x100+20+20 "another window" &
desktop_keep $!
sleep 1
shot 2-away-start
sleep 20
shot 3-away-end
echo "away 20 s: $(moved 2-away-start 3-away-end) board pixels changed"

# 2. Back: the welcome-back card covers the board; Escape closes it, the count-in follows.
xdotool windowactivate --sync "$win"
sleep 0.5
shot 4-welcome-start
sleep 4
shot 5-welcome-end
echo "welcome card 4 s: $(moved 4-welcome-start 5-welcome-end) board pixels changed"
xdotool key Escape
sleep 0.3
shot 6-count-in
sleep 3
shot 7-playing-again
echo "3 s after the count-in: $(moved 6-count-in 7-playing-again) board pixels changed (play went on)"

# 3. Pause, Restart: the restart's start brings the rating prompt over the new game; Later
# gives the time back and a quiz card comes up over the board.
xdotool key space
sleep 0.5
click 540 870 # Restart on the pause panel
sleep 1.5
shot 8-rating-prompt
click 740 1024 # Later
sleep 0.5
shot 9-quiz-start
sleep 8
shot 10-quiz-end
echo "quiz card 8 s: $(moved 9-quiz-start 10-quiz-end) board pixels changed"
xdotool key Right
sleep 0.3
shot 11-quiz-picked
xdotool key Return # answers the one picked
sleep 0.5
shot 12-quiz-answered
xdotool key Return # goes on
sleep 0.3
shot 13-count-in
sleep 3
shot 14-playing-again
echo "3 s after the count-in: $(moved 13-count-in 14-playing-again) board pixels changed (play went on)"
# 4. Minimised for 10 seconds, then restored (no welcome card now: one an hour).
sleep 2
shot 15-before-minimise
xdotool windowminimize --sync "$win"
sleep 10
xdotool windowactivate --sync "$win"
sleep 0.3
shot 16-restored
# The window may still run a few frames between the shot and the minimising, and the count-in
# plate shows over the board when it is back: look at the pictures, where the falling tile has
# moved at most the step it was taking, not the twenty steps of ten seconds.
echo "minimised 10 s: $(moved 15-before-minimise 16-restored) board pixels changed (the count-in plate, and a step begun before the window went)"
sleep 3
shot 17-playing-again
echo "3 s after the count-in: $(moved 16-restored 17-playing-again) board pixels changed (play went on)"
convert "$out/2-away-start.png" "$out/3-away-end.png" "$out/4-welcome-start.png" \
    "$out/5-welcome-end.png" "$out/6-count-in.png" "$out/7-playing-again.png" +append \
    "$out/away-and-welcome.png"
convert "$out/8-rating-prompt.png" "$out/9-quiz-start.png" "$out/10-quiz-end.png" \
    "$out/11-quiz-picked.png" "$out/12-quiz-answered.png" "$out/13-count-in.png" \
    "$out/14-playing-again.png" +append "$out/quiz-after-later.png"
convert "$out/15-before-minimise.png" "$out/16-restored.png" "$out/17-playing-again.png" +append \
    "$out/minimised.png"
echo "strips: $out/away-and-welcome.png $out/quiz-after-later.png $out/minimised.png"
