#!/usr/bin/env bash
# Keys typed on the keyboard reach the puzzle panel's code field as text, through the window
# system's own text input: the game runs in a window on the X display, its script opens the panel,
# and xdotool types a code (in lower case, with a mistake mended by Backspace) and presses Enter.
# Usage: tests/program/window_typing_test.sh BUILD_DIR. Exit 77 (skipped) without a display or
# the X tools, unless CI=true, where that is a failure.
set -uo pipefail
build=$1
skip() {
    if [ "${CI:-}" = "true" ]; then echo "window_typing_test: $1 (a failure in CI)"; exit 1; fi
    echo "window_typing_test: skipped: $1"; exit 77
}
[ -n "${DISPLAY:-}" ] || skip "no X display (set DISPLAY, e.g. to an Xvfb)"
command -v xdotool >/dev/null || skip "xdotool is needed (apt-get install xdotool)"

tmp=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$tmp"' EXIT
# The map's menu button, then the options' "make a puzzle" row once it has popped in; then time
# for the keys.
printf 'wait 1\ntap 245 456\nwait 1.5\ntap 135 135.5\nwait 30\n' >"$tmp/script.txt"
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$build/mirrowend" --window 270x480 --trace --data-dir "$tmp/data" \
    --script "$tmp/script.txt" >"$tmp/out.txt" 2>"$tmp/err.txt" &
pid=$!
window=""
for _ in $(seq 120); do
    window=$(xdotool search --pid "$pid" 2>/dev/null | head -1)
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.5
done
[ -n "$window" ] || { echo "window_typing_test: no window of the game appeared"; cat "$tmp/err.txt"; exit 1; }
for _ in $(seq 100); do
    grep -q "event SHOW_PUZZLE" "$tmp/out.txt" && break
    sleep 0.1
done
grep -q "event SHOW_PUZZLE" "$tmp/out.txt" || { echo "window_typing_test: the panel did not open"; cat "$tmp/out.txt"; exit 1; }
# Other tests' windows may share the display and take the focus meanwhile: the keys go to the
# game's window, focused again before each.
keys() {
    xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window" 2>/dev/null
    xdotool "$1" --window "$window" "${@:2}"
}
sleep 0.3
# A window another test opens on the same display takes the focus, and the keys sent meanwhile are
# lost: each key is sent on its own, and the whole code typed again (the field emptied first) up
# to three times. A refused code leaves the panel open for the next try.
for attempt in 1 2 3; do
    for _ in $(seq 12); do keys key BackSpace; done
    for c in 8 c 1 s x; do keys type "$c"; sleep 0.06; done
    keys key BackSpace
    keys type c
    keys key Return
    # The board is logged once it is made, which may come after the blind has closed (a slow build).
    for _ in $(seq 100); do
        grep -q "log Puzzle 8C1SC: " "$tmp/out.txt" && break 2
        sleep 0.1
    done
    echo "window_typing_test: try $attempt did not play the board; typing again"
done
kill "$pid" 2>/dev/null
if ! grep -q "log Puzzle 8C1SC: " "$tmp/out.txt"; then
    echo "window_typing_test: the typed code did not play its board"
    grep -E "event|log" "$tmp/out.txt" | tail -20
    exit 1
fi
echo "window_typing_test: the keys typed in the window played the board of 8C1SC"
