#!/usr/bin/env bash
# Builds the browser version of the game into one folder of static files (default
# build-web/site), installing what is missing from Debian first. The wasm libraries are built
# once into a cache ($MIRROWEND_WEB_LIBS, default ~/.cache/mirrowend/web-libs) and reused, the
# art's WebP and recompressed PNG copies beside it (web-art).
#   tools/web/build.sh [SITE_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."

site=${1:-build-web/site}
libs=${MIRROWEND_WEB_LIBS:-${XDG_CACHE_HOME:-$HOME/.cache}/mirrowend/web-libs}
build=${MIRROWEND_WEB_BUILD:-build-web/cmake}
packages=(emscripten cmake ninja-build pkg-config dpkg-dev python3-fonttools python3-brotli python3-pil zopfli esbuild)

tools/install-packages.sh tools/web/build.sh "${packages[@]}"

# npm may come with a node from elsewhere, which Debian's npm package would conflict with.
if ! command -v npm >/dev/null; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends npm
fi

# Debian's emcc needs Debian's node-acorn, which a node from elsewhere does not search.
export NODE_PATH=/usr/share/nodejs
tools/web/build-libs.sh "$libs"

# Only the cache's pkg-config files: the machine's own would bring the desktop's headers.
export PKG_CONFIG_LIBDIR=$libs/lib/pkgconfig PKG_CONFIG_PATH=
mkdir -p "$(dirname "$build")"
# No folder of this machine in the output: the same commit gives the same site anywhere.
maps="-ffile-prefix-map=$PWD=/mirrowend -ffile-prefix-map=$(realpath -m "$build")=/mirrowend-build -ffile-prefix-map=$(realpath -m "$libs")=/web-libs"
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMIRROWEND_WERROR=ON \
    -DMIRROWEND_TESTS=OFF -DMIRROWEND_BENCH=OFF -DCMAKE_FIND_ROOT_PATH="$libs" \
    -DCMAKE_C_FLAGS="$maps" -DCMAKE_CXX_FLAGS="$maps" >"$build.configure.log" 2>&1 ||
    { cat "$build.configure.log"; exit 1; }
cmake --build "$build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
# The page's line breaker: the npm "linebreak" package at its locked version, installed once into
# a cache named by the lock file and bundled into one script.
breaker=$(dirname "$libs")/web-linebreak-$(sha256sum tools/web/linebreak/package-lock.json | cut -c1-12)
if [ ! -d "$breaker/node_modules/linebreak" ]; then
    rm -rf "$breaker" && mkdir -p "$breaker"
    cp tools/web/linebreak/package.json tools/web/linebreak/package-lock.json "$breaker/"
    (cd "$breaker" && npm ci --no-audit --no-fund --loglevel=error) || { rm -rf "$breaker"; exit 1; }
fi
cp tools/web/linebreak/entry.js "$breaker/entry.js"
esbuild "$breaker/entry.js" --bundle --format=iife --minify --log-level=warning --outfile="$build/linebreak.js"
for m in linebreak unicode-trie base64-js pako tiny-inflate; do
    echo "== $m (npm), bundled in linebreak-*.js =="
    cat "$breaker/node_modules/$m/LICENSE"* 2>/dev/null || echo "(see its package.json: $(grep -m1 '"license"' "$breaker/node_modules/$m/package.json"))"
    echo
done >"$build/LICENSE-linebreak.txt"
/usr/bin/python3 tools/web/package.py --build "$build" --out "$site" --art-cache "$(dirname "$libs")/web-art"
