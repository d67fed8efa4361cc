# shellcheck shell=bash
# desktop-session.sh - sourced by the checks that play the game in a real window: a private X
# display (Xvfb 1366x768, a laptop's screen) with a window manager (openbox), every process they
# start ended when the check ends, the game's window found by its process, and a point of the
# game's canvas (1080x1920, fitted into the window) placed in the window.
#
#   . "$(dirname "$0")/desktop-session.sh"
#   desktop_start 130 "$out"        # DISPLAY is :130 from here on
#   desktop_on_exit rm -rf "$data"  # run when the check ends, after the processes are ended
#   game & desktop_keep $!          # ended when the check ends
#   win=$(game_window $!)           # waits up to 10 s; fails when no window came

desktop_pids=()
desktop_cleanups=()

desktop_stop() {
    local i
    for ((i = ${#desktop_pids[@]} - 1; i >= 0; i--)); do
        kill "${desktop_pids[i]}" 2>/dev/null || true
        wait "${desktop_pids[i]}" 2>/dev/null || true
    done
    desktop_pids=()
    for ((i = ${#desktop_cleanups[@]} - 1; i >= 0; i--)); do eval "${desktop_cleanups[i]}"; done
    desktop_cleanups=()
}

# A process to end when the check ends (the last one kept is ended first).
desktop_keep() { desktop_pids+=("$1"); }

# A command (quoted as given) to run when the check ends.
desktop_on_exit() { desktop_cleanups+=("$(printf '%q ' "$@")"); }

desktop_start() {  # display-number out-folder
    trap desktop_stop EXIT
    export DISPLAY=":$1"
    Xvfb "$DISPLAY" -screen 0 1366x768x24 -nolisten tcp >"$2/xvfb.log" 2>&1 &
    desktop_keep $!
    local _
    for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
    xdotool getmouselocation >/dev/null 2>&1 || { echo "$0: Xvfb did not start on $DISPLAY (in use?)" >&2; exit 2; }
    openbox >"$2/openbox.log" 2>&1 &
    desktop_keep $!
    sleep 1
}

# The game's window: the one of process `pid` named "Ge'ez Drop"; waits up to 10 s.
game_window() {  # pid
    local win="" _
    for _ in $(seq 50); do
        win=$(xdotool search --pid "$1" --name "Ge'ez Drop" 2>/dev/null | head -1 || true)
        [ -n "$win" ] && break
        sleep 0.2
    done
    [ -n "$win" ] || { echo "$0: the game opened no window" >&2; return 1; }
    echo "$win"
}

# Where a canvas point falls in a window of W x H: "x y", window pixels from its top-left.
canvas_point() {  # W H canvas-x canvas-y
    awk -v w="$1" -v h="$2" -v cx="$3" -v cy="$4" 'BEGIN {
        s = w / 1080; if (h / 1920 < s) s = h / 1920
        printf "%d %d\n", (w - 1080 * s) / 2 + cx * s, (h - 1920 * s) / 2 + cy * s }'
}
