#!/usr/bin/env bash
# make web-test: the web edition's tests, each part named as it runs.
#   1. the unit suite built with em++, under node (label "node"; what node cannot run is listed
#      with its reason from web/NotUnderNode.cmake and left out by the label "not-under-node");
#   2. the same seeds played headless under node and natively must print the same summaries;
#   3. the browser test, driven by puppeteer-core against build/web: in Debian's chromium, then
#      in Firefox ESR (WEB_BROWSERS="chromium" for the first alone);
#   4. with WEB_WEBKIT_DISPLAY=:N, the first frame in WebKitGTK on its own Xvfb there
#      (tools/webkit-check.py; needs python3-gi and gir1.2-webkit2-4.1).
# WEB_TEST_PORT (default 8700) is the first 127.0.0.1 port the browser tests serve the page on
# (one port for each browser, counting up). WEB_UNIT_SUITE=0 builds the unit suite but does not
# run it, and says so.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
WEB_TESTS=1 JOBS="$jobs" bash tools/web-build.sh

echo "== unit suite under node"
if [ "${WEB_UNIT_SUITE:-1}" = 0 ]; then
    echo "not run (WEB_UNIT_SUITE=0)"
else
    echo "left out under node (label not-under-node):"
    sed -n 's/^not_under_node("\([^"]*\)" "\([^"]*\)")$/  \1: \2/p' web/NotUnderNode.cmake
    ctest --test-dir build/web-cmake -L '^node$' -j "$jobs" --output-on-failure --timeout 120 |
        grep -v '^ *Start \|^ *[0-9]*/[0-9]* Test *#.*Passed'
fi

echo "== the same seeds under node and natively"
native="${NATIVE_GAME:-}"
if [ -z "$native" ]; then
    bash tools/deps.sh play
    cmake --preset play >/dev/null
    cmake --build --preset play -j "$jobs" --target geez-drop geez_languages >/dev/null
    native=build/play/geez-drop
fi
summary() { grep '^games=' | sed 's/ seconds=.*//'; }
status=0
for seed in 7 11 2024; do
    a=$(mktemp -d) b=$(mktemp -d)
    here=$("$native" --headless --autoplay --games 5 --seed "$seed" --data-dir "$a" | summary)
    there=$(cd build/web-cmake && node --no-experimental-fetch geez-drop-node.js --headless \
                --autoplay --games 5 --seed "$seed" --data-dir "$b" | summary)
    rm -rf "$a" "$b"
    if [ "$here" = "$there" ]; then
        echo "ok - seed $seed: $here"
    else
        echo "not ok - seed $seed: native '$here', node '$there'"
        status=1
    fi
done
[ "$status" = 0 ] || exit 1

bash tools/deps.sh web-test
# npm comes with node here or from Debian's npm package; either serves.
if ! command -v npm >/dev/null 2>&1; then
    echo "web-test: the browser test needs npm for puppeteer-core: apt-get install npm" >&2
    exit 1
fi
if [ ! -d web/test/node_modules/puppeteer-core ]; then
    (cd web/test && npm ci --no-audit --no-fund)
fi
# The browsers run side by side, each on its own port (most of a check is waiting for the game
# in real time); their reports are printed one after the other.
port="${WEB_TEST_PORT:-8700}"
logs=$(mktemp -d)
pids=()
browsers=(${WEB_BROWSERS:-chromium firefox})
for browser in "${browsers[@]}"; do
    node web/test/browser-test.mjs --browser "$browser" --site build/web --port "$port" \
        ${WEB_SCREENS:+--screens "$WEB_SCREENS"} > "$logs/$browser" 2>&1 &
    pids+=($!)
    port=$((port + 1))
done
for i in "${!browsers[@]}"; do
    wait "${pids[$i]}" || status=1
    echo "== browser test in ${browsers[$i]}"
    cat "$logs/${browsers[$i]}"
done
rm -rf "$logs"
# WebKitGTK only when asked, with a free X display for its window (not in CI).
if [ -n "${WEB_WEBKIT_DISPLAY:-}" ]; then
    echo "== first frame in WebKitGTK"
    tools/webkit-check.py -X "$WEB_WEBKIT_DISPLAY" --port "$port" || status=1
fi
exit "$status"
