#!/usr/bin/env bash
# The start, the peak memory and the exit of the real game in a window, against a minimal SDL
# program with the same libraries (build/bench/first_frame), run in turns in the same session so
# the ratio holds however busy the machine is. A preloaded clock (libpresent_clock.so) notes each
# program's first and last present and its peak resident memory; the script notes when it started
# each program and when the program had ended.
#   bench/start-exit.sh [--build DIR] [--runs N] [--window WxH] [--audio DRIVER]
# first frame: from starting the program to its first present; exit: from its last present to
# its end. Both on the software renderer; DRIVER is SDL's audio driver (default: dummy, which
# opens a device on machines without sound, so closing it costs what it costs; "disk" writes
# to /dev/null; "" leaves the choice to SDL). It needs a display (DISPLAY, e.g. a private Xvfb).
# Headless runs with each art set (a shot, so the frame is drawn) add the peak memory of each.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
runs=7
window=405x720
audio=dummy
while [ $# -gt 0 ]; do
    case "$1" in
    --build) build=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --window) window=$2; shift 2 ;;
    --audio) audio=$2; shift 2 ;;
    *) echo "start-exit.sh: unknown option '$1'" >&2; exit 2 ;;
    esac
done
game=$build/mirrowend
yardstick=$build/bench/first_frame
clock=$(pwd)/$build/bench/libpresent_clock.so
[ -n "${DISPLAY:-}" ] || { echo "start-exit.sh: no DISPLAY (start Xvfb and export DISPLAY)" >&2; exit 2; }
for f in "$game" "$yardstick" "$clock"; do
    [ -e "$f" ] || { echo "start-exit.sh: $f is not built" >&2; exit 2; }
done
w=${window%x*}
h=${window#*x}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
if [ -n "$audio" ]; then export SDL_AUDIODRIVER=$audio SDL_DISKAUDIOFILE=/dev/null; fi
# One frame, then quit.
printf 'wait 0.01\nquit\n' >"$work/quit.txt"

# Runs a command under the clock; prints "first_ms exit_ms peak_mib" (first and exit empty
# when it presented nothing).
clocked() {
    rm -f "$work/clock.txt"
    local start end
    start=$(date +%s%N)
    LD_PRELOAD=$clock PRESENT_CLOCK_FILE=$work/clock.txt "$@" >/dev/null 2>&1 || {
        echo "start-exit.sh: '$*' failed" >&2
        exit 1
    }
    end=$(date +%s%N)
    read -r first last rss <"$work/clock.txt"
    awk -v s="$start" -v e="$end" -v f="$first" -v l="$last" -v r="$rss" 'BEGIN {
        if (f > 0) printf "%.1f %.1f %.1f\n", (f - s) / 1e6, (e - l) / 1e6, r / 1024
        else printf "- - %.1f\n", r / 1024 }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$work/yard" && : >"$work/game"
for _ in $(seq "$runs"); do
    clocked "$yardstick" res/icons/mirrowend-128.png res/fonts/AuctionGothic_Bold.ttf --w "$w" --h "$h" >>"$work/yard"
    rm -rf "$work/data"
    clocked "$game" --window "$window" --data-dir "$work/data" --script "$work/quit.txt" >>"$work/game"
done
report() { # name, file
    local first exit rss
    first=$(cut -d' ' -f1 "$2" | median)
    exit=$(cut -d' ' -f2 "$2" | median)
    rss=$(cut -d' ' -f3 "$2" | median)
    echo "$first $exit $rss"
}
read -r yf ye yr <<<"$(report yardstick "$work/yard")"
read -r gf ge gr <<<"$(report game "$work/game")"
awk -v yf="$yf" -v ye="$ye" -v yr="$yr" -v gf="$gf" -v ge="$ge" -v gr="$gr" -v n="$runs" -v win="$window" \
    -v a="${audio:-SDL picks}" 'BEGIN {
    printf "window %s, software renderer, audio %s, median of %d runs each:\n", win, a, n
    printf "  first frame: minimal program %6.1f ms, game %6.1f ms (%.1fx)\n", yf, gf, gf / yf
    printf "  exit:        minimal program %6.1f ms, game %6.1f ms\n", ye, ge
    printf "  peak memory: minimal program %6.1f MiB, game %6.1f MiB\n", yr, gr }'

# Peak memory with each art set: a headless frame of the size that picks it, drawn for a shot.
printf 'shot %s/shot.png\nquit\n' "$work" >"$work/shot.txt"
for art in SD:270x480 HD:540x960 HDR:1080x1920 HDR:1536x2048; do
    rm -rf "$work/data"
    read -r _ _ rss <<<"$(clocked "$game" --headless --window "${art#*:}" --data-dir "$work/data" --script "$work/shot.txt")"
    # The atlas's width and height, big-endian at bytes 16 and 20 of the PNG.
    read -r aw ah <<<"$(od -An -tu1 -j16 -N8 "res/${art%%:*}/images.png" |
        awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')"
    atlas=$(awk -v w="$aw" -v h="$ah" 'BEGIN { printf "%.1f", w * h * 4 / 1048576 }')
    awk -v s="${art%%:*}" -v f="${art#*:}" -v r="$rss" -v a="$atlas" 'BEGIN {
        printf "  headless %-9s (%s art): peak memory %6.1f MiB = atlas pixels %5.1f MiB + %5.1f MiB\n", f, s, r, a, r - a }'
done
