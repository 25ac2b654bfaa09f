#!/usr/bin/env bash
# Idle CPU of the real game in a window, on the level map and on a board, against a minimal paced
# SDL program that animates a few sprites at 60 fps: each measured for the same time, one after
# the other in the same run, so the ratio holds however busy the machine is.
#   bench/idle-cpu.sh [--build DIR] [--seconds S] [--renderer software|opengl|default|all]
#                     [--window WxH] [--game EXE] [--yardstick EXE]
# software: SDL's software renderer presenting straight to the window; opengl: SDL's OpenGL
# renderer, named; default: what each program picks by itself (SDL takes OpenGL; the game takes
# the software renderer when OpenGL draws on the CPU). It needs a display (DISPLAY, e.g. a
# private Xvfb). Output: one line per renderer with both ratios.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
seconds=20
renderers=all
window=405x720
game=""
yardstick=""
while [ $# -gt 0 ]; do
    case "$1" in
    --build) build=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --renderer) renderers=$2; shift 2 ;;
    --window) window=$2; shift 2 ;;
    --game) game=$2; shift 2 ;;
    --yardstick) yardstick=$2; shift 2 ;;
    *) echo "idle-cpu.sh: unknown option '$1'" >&2; exit 2 ;;
    esac
done
game=${game:-$build/mirrowend}
yardstick=${yardstick:-$build/bench/paced_sprites}
[ "$renderers" = all ] && renderers="software opengl default"
[ -n "${DISPLAY:-}" ] || { echo "idle-cpu.sh: no DISPLAY (start Xvfb and export DISPLAY)" >&2; exit 2; }
for exe in "$game" "$yardstick"; do
    [ -x "$exe" ] || { echo "idle-cpu.sh: $exe is not built" >&2; exit 2; }
done
w=${window%x*}
h=${window#*x}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
settle=3 # seconds to start up and reach the screen before measuring
hz=$(getconf CLK_TCK)

# A data directory whose progress is the last level, so the map shows it all and a tap on the
# map's middle opens level 250's board.
mkdata() {
    rm -rf "$work/data" && mkdir -p "$work/data"
    cat >"$work/data/settings.plist" <<'PLIST'
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
	<dict>
		<key>IMAGECACHE_STD</key>
		<integer>250</integer>
	</dict>
</plist>
PLIST
}
total=$((settle + seconds + 2))
printf 'wait %s\nquit\n' "$total" >"$work/map.txt"
printf 'wait 0.8\ntap 135 240\nwait %s\nquit\n' "$total" >"$work/board.txt"

# CPU ticks (user + system, every thread) of a running process.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Runs a command, measures its CPU from `settle` s to `settle + seconds` s, prints the percentage
# of one core, and stops the command.
measure() {
    "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep "$settle"
    local t0 c0 t1 c1
    t0=$(date +%s.%N); c0=$(ticks "$pid")
    sleep "$seconds"
    t1=$(date +%s.%N); c1=$(ticks "$pid")
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    awk -v c="$((c1 - c0))" -v hz="$hz" -v a="$t0" -v b="$t1" 'BEGIN { printf "%.2f", 100 * c / hz / (b - a) }'
}

for r in $renderers; do
    unset SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION
    case "$r" in
    software) export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 ;;
    opengl) export SDL_RENDER_DRIVER=opengl ;;
    default) ;;
    *) echo "idle-cpu.sh: unknown renderer '$r'" >&2; exit 2 ;;
    esac
    mkdata
    y=$(cd "$(dirname "$yardstick")" && measure "$(pwd)/$(basename "$yardstick")" --fps 60 --n 4 --w "$w" --h "$h" --seconds "$total")
    mkdata
    m=$(measure "$game" --window "$window" --data-dir "$work/data" --script "$work/map.txt")
    mkdata
    b=$(measure "$game" --window "$window" --data-dir "$work/data" --script "$work/board.txt")
    awk -v r="$r" -v y="$y" -v m="$m" -v b="$b" -v s="$seconds" -v win="$window" 'BEGIN {
        printf "%-8s %s, %s s each: paced program %5.2f %%, level map %5.2f %% (%.1fx), board 250 %5.2f %% (%.1fx)\n",
               r, win, s, y, m, m / y, b, b / y }'
done
