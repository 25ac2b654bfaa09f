#!/usr/bin/env bash
# The same commit gives the same site wherever it is built: builds the browser version again from
# a copy of the sources in another folder, with a build folder of its own, and compares every file
# with the given site byte for byte. No file may name a folder of this machine either (the wasm
# libraries are built once into a cache, so a path left in them would be the same both times).
#   tests/web/reproducible.sh SITE_DIR     (the site tools/web/build.sh made from this checkout)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
site=$(cd "$1" && pwd)
libs=${MIRROWEND_WEB_LIBS:-${XDG_CACHE_HOME:-$HOME/.cache}/mirrowend/web-libs}
work=$(mktemp -d "${TMPDIR:-/tmp}/mirrowend-again.XXXXXX")
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/elsewhere"
(cd "$root" && git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf -) | tar -xf - -C "$work/elsewhere"
echo "reproducible: building again in $work/elsewhere"
(cd "$work/elsewhere" && MIRROWEND_WEB_BUILD="$work/build" MIRROWEND_WEB_LIBS="$libs" tools/web/build.sh "$work/site") \
    >"$work/build.log" 2>&1 || { tail -30 "$work/build.log"; echo "reproducible: FAIL: the second build failed"; exit 1; }

status=0
if ! diff -r -q "$site" "$work/site"; then
    echo "reproducible: FAIL: two builds of one commit differ (above)"
    status=1
fi
for folder in "$root" "$work" "$libs" "$(realpath -m "$libs")" "mirrowend-web-libs."; do
    if found=$(grep -rlF -- "$folder" "$site" "$work/site"); then
        echo "reproducible: FAIL: the site names $folder in: $(echo "$found" | xargs -n1 basename | sort -u | tr '\n' ' ')"
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "reproducible: ok, the same $(find "$site" -type f | wc -l) files, byte for byte"
exit "$status"
