#!/usr/bin/env bash
# The game run from a folder without its assets stops with status 1 and names every path it
# looked in; the same executable in a tree with share/geez-drop beside games (the installed layout) runs.
#   tests/packaging/missing-assets.sh GEEZ-DROP ASSETS-FOLDER
set -euo pipefail
game=$1
assets=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/tree/games" "$scratch/data"
cp "$game" "$scratch/tree/games/geez-drop"

runs=("--headless --autoplay --games 1" "--screenshot $scratch/shot.png --frames 1")
for run in "${runs[@]}"; do
    set +e
    # shellcheck disable=SC2086
    "$scratch/tree/games/geez-drop" $run --data-dir "$scratch/data" >"$scratch/out" 2>"$scratch/err"
    status=$?
    set -e
    if [ $status -ne 1 ]; then
        echo "'geez-drop $run' without assets exited with $status, not 1" >&2
        cat "$scratch/err" >&2
        exit 1
    fi
    for looked in "$scratch/tree/share/geez-drop" "$scratch/tree/games/assets"; do
        if ! grep -qF "$looked" "$scratch/err"; then
            echo "'geez-drop $run' did not name $looked:" >&2
            cat "$scratch/err" >&2
            exit 1
        fi
    done
    [ ! -e "$scratch/shot.png" ] || { echo "a picture was drawn without assets" >&2; exit 1; }
done

# Commands that need no assets still run.
"$scratch/tree/games/geez-drop" --version >/dev/null
"$scratch/tree/games/geez-drop" numeral 12 >/dev/null

mkdir -p "$scratch/tree/share"
cp -r "$assets" "$scratch/tree/share/geez-drop"
"$scratch/tree/games/geez-drop" --headless --autoplay --games 1 --data-dir "$scratch/data" >"$scratch/out"
grep -q '^games=1 ' "$scratch/out" || { echo "the moved tree did not play:" >&2; cat "$scratch/out" >&2; exit 1; }
echo "without assets: status 1 naming both paths; with share/geez-drop beside games (the installed layout): it plays"
