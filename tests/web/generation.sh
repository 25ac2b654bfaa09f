#!/usr/bin/env bash
# Boards made on the device come out the same in the browser: the generators and levelgen built for
# WebAssembly with emscripten and run in node make the first 30 endless levels, the day's puzzles of
# 30 dates (a month of every weekday and family, a leap day and a day of the table of repeats) and a
# board of every offered family, size and band, and each is compared byte for byte with the desktop
# levelgen's.
# Without emscripten or node it says why and is skipped on a developer machine; under CI=true that is
# a failure.
#   tests/web/generation.sh DESKTOP_LEVELGEN
set -euo pipefail
cd "$(dirname "$0")/../.."
desktop=$1

cannot() {
    echo "generation test: cannot run: $1"
    if [ "${CI:-}" = "true" ]; then exit 1; fi
    echo "generation test: SKIPPED (outside CI)"
    exit 0
}

missing=()
for p in emscripten nodejs; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ] && [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null ||
        cannot "${missing[*]} could not be installed"
fi
command -v em++ >/dev/null || cannot "no em++ (apt-get install emscripten)"
command -v node >/dev/null || cannot "no node (apt-get install nodejs)"
[ -x "$desktop" ] || cannot "no desktop levelgen at $desktop"

# Debian's emcc needs Debian's node-acorn, which a node from elsewhere does not search.
export NODE_PATH=/usr/share/nodejs
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The floors levelgen stands on, compiled as the browser build compiles the game (-O2, no threads).
em++ -O2 -std=c++20 -I. -o "$work/levelgen.js" engine/core/*.cpp levels/*.cpp generator/*.cpp \
    tools/levelgen/*.cpp -sALLOW_MEMORY_GROWTH=1 -sNODERAWFS=1 -sENVIRONMENT=node -sSINGLE_FILE=1

run_both() {
    local name=$1; shift
    local t0 t1 t2
    t0=$(date +%s%N)
    "$desktop" "$@" >"$work/$name.desktop" 2>/dev/null
    t1=$(date +%s%N)
    node "$work/levelgen.js" "$@" >"$work/$name.web" 2>/dev/null
    t2=$(date +%s%N)
    desktop_ns=$((desktop_ns + t1 - t0))
    web_ns=$((web_ns + t2 - t1))
    if ! cmp -s "$work/$name.desktop" "$work/$name.web"; then
        echo "generation test: FAIL: '$*' differs between the builds:"
        diff "$work/$name.desktop" "$work/$name.web" | head -6
        failed=$((failed + 1))
    fi
    boards=$((boards + $(grep -c ' ' "$work/$name.desktop" || true)))
}

failed=0 boards=0 desktop_ns=0 web_ns=0
run_both endless endless 251 280
run_both daily-month daily --date 2027-01-01 --days 24
for date in 2028-02-29 2027-04-13 2029-06-11 2030-04-14 1999-12-31 9999-12-31; do
    run_both "daily-$date" daily --date "$date"
done
for family in 0 1 2; do
    for size in 4 5 6; do
        for band in 0 1 2; do
            [ "$family" -ne 0 ] && [ "$size" -eq 6 ] && continue
            for seed in 1 987654321; do
                run_both "puzzle-$family-$size-$band-$seed" puzzle "$family" "$size" "$band" "$seed"
            done
        done
    done
done
echo "generation test: $boards boards compared, $failed runs differ;" \
     "desktop $((desktop_ns / 1000000)) ms, web $((web_ns / 1000000)) ms in all"
[ "$failed" -eq 0 ]
