#!/usr/bin/env bash
# Makes the screenshots in this folder again with the game's own screenshot command, each from a
# scratch data folder, in English and Amharic (the motion strips have motion/make.sh).
# Needs the game built (make build), and sqlite3 for the day-theme shots.
#   bash docs/screens/make.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=${GEEZ_DROP:-$here/../../build/release/geez-drop}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shot FILE SCREEN [extra options]
shot() {
    local file=$1 screen=$2
    shift 2
    "$game" --screenshot "$here/$file" --screen "$screen" --seed 3 --data-dir "$work/$file" "$@" \
        >/dev/null
    echo "$here/$file"
}

# dayshot FILE SCREEN [extra options]: the same in the day theme, stored in its data folder
# before the shot (the first run makes the folder).
dayshot() {
    local file=$1
    "$game" --screenshot "$work/seed.png" --frames 2 --data-dir "$work/$file" >/dev/null
    sqlite3 "$work/$file/prefs.db" "INSERT OR REPLACE INTO prefs VALUES('DAYNIGHTDOVANTA',1,1,NULL)"
    shot "$@"
}

for lang in eng amh; do
    shot "start-$lang.png" start --lang "$lang"
    shot "banner-$lang.png" start --lang "$lang"
    shot "settings-$lang.png" settings --lang "$lang"
    shot "game-over-$lang.png" game-over --no-ads --lang "$lang"
    shot "info-$lang.png" info --lang "$lang"
    shot "lesson-$lang.png" lesson --lang "$lang"
    shot "reading-$lang.png" reading --lang "$lang"
    shot "consent-$lang.png" consent --consent-region eea --lang "$lang"
    shot "interstitial-$lang.png" interstitial --lang "$lang"
    shot "leaderboard-$lang.png" leaderboard --lang "$lang"
    shot "toast-$lang.png" toast --lang "$lang"
    shot "first-sight-$lang.png" first-sight --autoplay --frames 3000 --lang "$lang"
    shot "paused-reading-$lang.png" paused-reading --autoplay --frames 3000 --lang "$lang"
    shot "game-over-reading-$lang.png" game-over --no-ads --autoplay --frames 300000 --lang "$lang"
    dayshot "first-sight-day-$lang.png" first-sight --autoplay --frames 3000 --lang "$lang"
    dayshot "game-over-reading-day-$lang.png" game-over --no-ads --autoplay --frames 300000 --lang "$lang"
done
shot game.png game

# The reading progress after 200 games of the built-in player, who misreads ፭, ፳ and ፻ at first.
data=$work/progress
"$game" --headless --autoplay --games 200 --seed 2 --data-dir "$data" \
    --quiz-accuracy 5=0.1,20=0.1,100=0.1 >/dev/null
for lang in eng amh; do
    cp -r "$data" "$work/progress-$lang"
    "$game" --screenshot "$here/progress-$lang.png" --screen progress --seed 3 \
        --data-dir "$work/progress-$lang" --lang "$lang" >/dev/null
    echo "$here/progress-$lang.png"
done
