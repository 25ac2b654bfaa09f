#!/usr/bin/env bash
# Makes the level table from every seed of a range (default 1 to 20), four at a time, each into a
# temporary directory, and prints one line per seed: whether its table passes every check, and how long
# it took. Off CI: a run takes about as long as five tables on one core each.
#   tools/levelgen-seeds.sh [FIRST LAST [KEEP]]   (uses build/levelgen; build it first)
# With KEEP, the tables that pass are kept there as table-SEED.cpp.
set -euo pipefail
cd "$(dirname "$0")/.."
first=${1:-1}
last=${2:-20}
tool=build/levelgen
[ -x "$tool" ] || { echo "levelgen-seeds: $tool is missing: run tools/dev.sh test first" >&2; exit 2; }
keep=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

one() {
    local seed=$1 start end
    start=$(date +%s)
    if "$tool" generate --seed "$seed" --out "$work/table-$seed.cpp" >"$work/log-$seed.txt" 2>&1; then
        end=$(date +%s)
        echo "seed $seed: passes ($((end - start)) s)"
        [ -z "$keep" ] || cp "$work/table-$seed.cpp" "$keep/"
    else
        end=$(date +%s)
        echo "seed $seed: FAILS ($((end - start)) s): $(grep -m1 -E 'no level|FAILED' "$work/log-$seed.txt")"
    fi
}
export -f one
export tool work keep
seq "$first" "$last" | xargs -P 4 -I{} bash -c 'one {}' | sort -t' ' -k2 -n
