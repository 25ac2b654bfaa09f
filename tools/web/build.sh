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
packages=(emscripten cmake ninja-build pkg-config dpkg-dev python3-fonttools python3-brotli python3-pil zopfli)

tools/install-packages.sh tools/web/build.sh "${packages[@]}"

# Debian's emcc needs Debian's node-acorn, which a node from elsewhere does not search.
export NODE_PATH=/usr/share/nodejs
tools/web/build-libs.sh "$libs"

# Only the cache's pkg-config files: the machine's own would bring the desktop's headers.
export PKG_CONFIG_LIBDIR=$libs/lib/pkgconfig PKG_CONFIG_PATH=
mkdir -p "$(dirname "$build")"
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMIRROWEND_WERROR=ON \
    -DMIRROWEND_TESTS=OFF -DMIRROWEND_BENCH=OFF -DCMAKE_FIND_ROOT_PATH="$libs" >"$build.configure.log" 2>&1 ||
    { cat "$build.configure.log"; exit 1; }
cmake --build "$build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
/usr/bin/python3 tools/web/package.py --build "$build" --out "$site" --art-cache "$(dirname "$libs")/web-art"
