#!/usr/bin/env bash
# The game's window carries the game's icon (what a task bar or window switcher shows): the
# program is started in a window on the X display and the window's icon property is read back.
# Usage: tests/package/window_icon_test.sh BUILD_DIR. Exit 77 (skipped) without a display or the
# X tools, unless CI=true, where that is a failure.
set -uo pipefail
build=$1
skip() {
    if [ "${CI:-}" = "true" ]; then echo "window_icon_test: $1 (a failure in CI)"; exit 1; fi
    echo "window_icon_test: skipped: $1"; exit 77
}
[ -n "${DISPLAY:-}" ] || skip "no X display (set DISPLAY, e.g. to an Xvfb)"
command -v xdotool >/dev/null && command -v xprop >/dev/null || skip "xdotool and xprop are needed (apt-get install xdotool x11-utils)"

tmp=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$tmp"' EXIT
printf 'wait 20\n' >"$tmp/script.txt"
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$build/mirrowend" --window 270x480 --data-dir "$tmp/data" \
    --script "$tmp/script.txt" >"$tmp/out.txt" 2>&1 &
pid=$!
# Asked again until it answers: a search gives up at once when another program's window goes away
# while it looks (the other window tests share the display).
window=""
for _ in $(seq 120); do
    window=$(xdotool search --pid "$pid" 2>/dev/null | head -1)
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.5
done
[ -n "$window" ] || { echo "window_icon_test: no window of the game appeared"; cat "$tmp/out.txt"; exit 1; }
# The window shows before the game has given it its icon: read until the icon is there.
for _ in $(seq 50); do
    icon=$(xprop -id "$window" _NET_WM_ICON 2>&1)
    grep -q "Icon (" <<<"$icon" && break
    sleep 0.1
done
kill "$pid" 2>/dev/null
if ! grep -q "Icon (64 x 64)" <<<"$icon"; then
    echo "window_icon_test: the window has no 64 x 64 icon: $(head -c 200 <<<"$icon")"
    exit 1
fi
# The picture drawn by xprop: more than a blank square.
marks=$(grep -o '[^ 	]' <<<"$(sed -n '3,66p' <<<"$icon")" | wc -l)
[ "$marks" -gt 200 ] || { echo "window_icon_test: the 64 x 64 icon is (nearly) empty: $marks marks"; exit 1; }
echo "window_icon_test: the window shows a 64 x 64 icon"
