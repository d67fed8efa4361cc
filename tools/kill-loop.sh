#!/usr/bin/env bash
# Kills the game with SIGKILL again and again while it plays, and checks after every kill that
# the store still opens and that HIGHSCORE and GAMECOUNT never went down.
#   tools/kill-loop.sh [HEADLESS_KILLS] [WINDOW_KILLS]   (defaults 200 and 30)
# The window kills need Xvfb; they are skipped without it. Xvfb picks a free display itself and
# says which (-displayfd); KILL_LOOP_DISPLAY=:N asks for that one instead, and the run stops if
# another program holds it. The game never draws on a display this script did not start.
set -euo pipefail
cd "$(dirname "$0")/.."

headless_kills=${1:-200}
window_kills=${2:-30}
game=./build/release/geez-drop
data=$(mktemp -d)
best=0
count=0
failures=0

read_store() {
    local listing
    if ! listing=$("$game" prefs --data-dir "$data" 2>&1); then
        echo "kill $1: the store did not open: $listing" >&2
        failures=$((failures + 1))
        return
    fi
    local new_best new_count
    new_best=$(awk -F'\t' '$1 == "HIGHSCORE" {print $2}' <<<"$listing")
    new_count=$(awk -F'\t' '$1 == "GAMECOUNT" {print $2}' <<<"$listing")
    new_best=${new_best:-0}
    new_count=${new_count:-0}
    if [ "$new_best" -lt "$best" ] || [ "$new_count" -lt "$count" ]; then
        echo "kill $1: went down: best $best -> $new_best, games $count -> $new_count" >&2
        failures=$((failures + 1))
    fi
    best=$new_best
    count=$new_count
}

for i in $(seq 1 "$headless_kills"); do
    "$game" --headless --autoplay --games 1000000 --seed "$i" --data-dir "$data" >/dev/null 2>&1 &
    pid=$!
    sleep "0.$((RANDOM % 40 + 5))"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    read_store "headless $i"
done
echo "headless: $headless_kills kills, best $best, games $count"

# Starts Xvfb and sets `display` once it is ready to take windows; stops the run when it cannot.
start_xvfb() {
    local ready
    ready=$(mktemp)
    exec {ready_fd}>"$ready"
    # shellcheck disable=SC2086  # no display argument at all lets Xvfb choose
    Xvfb ${KILL_LOOP_DISPLAY:-} -displayfd "$ready_fd" -screen 0 1080x1920x24 >/dev/null 2>&1 &
    xvfb=$!
    exec {ready_fd}>&-
    for _ in $(seq 1 100); do
        if [ -s "$ready" ] || ! kill -0 "$xvfb" 2>/dev/null; then
            break
        fi
        sleep 0.1
    done
    display=":$(head -n 1 "$ready" | tr -dc 0-9)"
    rm -f "$ready"
    if [ "$display" = ":" ] || ! kill -0 "$xvfb" 2>/dev/null; then
        echo "kill loop: Xvfb did not start${KILL_LOOP_DISPLAY:+ on $KILL_LOOP_DISPLAY (another program may hold it)}" >&2
        kill "$xvfb" 2>/dev/null || true
        exit 1
    fi
    echo "window kills on Xvfb display $display"
}

if [ "$window_kills" -gt 0 ] && command -v Xvfb >/dev/null; then
    start_xvfb
    for i in $(seq 1 "$window_kills"); do
        DISPLAY=$display SDL_AUDIODRIVER=dummy "$game" --autoplay --seed "$i" --data-dir "$data" \
            >/dev/null 2>&1 &
        pid=$!
        sleep "$((RANDOM % 3 + 1)).$((RANDOM % 10))"
        kill -9 "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        read_store "window $i"
    done
    kill "$xvfb"
    echo "window: $window_kills kills, best $best, games $count"
fi
rm -rf "$data"
if [ "$failures" -gt 0 ]; then
    echo "kill loop: $failures failure(s)" >&2
    exit 1
fi
echo "kill loop: nothing lost"
