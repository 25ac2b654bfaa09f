#!/usr/bin/env bash
# Builds the libraries the web version links (SDL2, SDL2_image, FreeType, SDL2_ttf, SDL2_mixer,
# pugixml) as static wasm libraries from Debian's own source packages, into a cache directory
# that later builds reuse. Emscripten's ports would download from the internet; these do not.
#   tools/web/build-libs.sh PREFIX      (PREFIX/.complete marks a finished build of this recipe)
set -euo pipefail

prefix=$1
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
# Bump when the options below change, so that an old cache is rebuilt.
recipe=2
# Two builds at once (a developer's and a test run's) would write the same cache: the second
# waits for the first and then finds its result.
mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
if [ -f "$prefix/.complete" ] && [ "$(cat "$prefix/.complete")" = "$recipe" ]; then
    echo "wasm libraries: cached in $prefix"
    exit 0
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/mirrowend-web-libs.XXXXXX")
srclist=/etc/apt/sources.list.d/mirrowend-web-src.sources
apt_opts=(-o DPkg::Lock::Timeout=600 -o APT::Sandbox::User=root)
cleanup() {
    rm -rf "$work"
    if [ -f "$srclist" ]; then
        rm -f "$srclist"
        apt-get -qq "${apt_opts[@]}" update || true
    fi
}
trap cleanup EXIT

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# Source entries that mirror the machine's own binary archive (its first stanza), as deb-src.
if ! apt-get source --print-uris -qq libsdl2 >/dev/null 2>&1; then
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        awk 'BEGIN{RS=""; ORS="\n\n"} NR==1 {sub(/Types: deb/, "Types: deb-src"); print}' \
            /etc/apt/sources.list.d/debian.sources | $sudo tee "$srclist" >/dev/null
    else
        grep -E '^deb ' /etc/apt/sources.list | head -1 | sed 's/^deb /deb-src /' | $sudo tee "$srclist" >/dev/null
    fi
    $sudo apt-get -qq "${apt_opts[@]}" update
fi

cd "$work"
echo "wasm libraries: fetching Debian's sources"
apt-get source -qq "${apt_opts[@]}" libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer pugixml freetype >sources.log 2>&1 ||
    { tail -20 sources.log; exit 1; }
srcdir() { local d; for d in "$work"/$1/; do echo "$d"; return; done; }

rm -rf "$prefix" && mkdir -p "$prefix"
# Debian's emcc needs Debian's node-acorn, which a node from elsewhere does not search.
export NODE_PATH=/usr/share/nodejs

# The archives must not hold the temporary folder's name (the libraries' assertions keep their
# source paths) nor the cache's: the same commit gives the same bytes wherever it is built.
maps="-ffile-prefix-map=$work=/web-libs-src -ffile-prefix-map=$prefix=/web-libs"

lib() {
    local name=$1 src=$2; shift 2
    echo "wasm libraries: $name"
    # CMAKE_FIND_ROOT_PATH: the toolchain looks only inside its sysroot otherwise; SDL2_DIR: the
    # sysroot's own SDL2 config means "use the port".
    emcmake cmake -S "$src" -B "$work/build-$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="$maps" -DCMAKE_CXX_FLAGS="$maps" "$@" >"$work/$name.log" 2>&1 &&
        cmake --build "$work/build-$name" -j"$jobs" >>"$work/$name.log" 2>&1 &&
        cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 ||
        { tail -40 "$work/$name.log"; exit 1; }
}

lib sdl2 "$(srcdir 'libsdl2-[0-9]*')" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
lib sdl2_image "$(srcdir 'libsdl2-image-*')" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
lib freetype "$(srcdir 'freetype-*')" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
lib sdl2_ttf "$(srcdir 'libsdl2-ttf-*')" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
lib sdl2_mixer "$(srcdir 'libsdl2-mixer-*')" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
lib pugixml "$(srcdir 'pugixml-*')" -DPUGIXML_BUILD_TESTS=OFF

# pkg-config files that name each archive by path: emcc reads "-lSDL2_mixer" as a port to fetch,
# and the CMake installs of SDL2_image, SDL2_ttf and SDL2_mixer write none.
for l in SDL2_image SDL2_ttf SDL2_mixer; do
    requires=sdl2
    [ "$l" = SDL2_ttf ] && requires="sdl2 freetype2"
    cat >"$prefix/lib/pkgconfig/$l.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $l
Description: $l for emscripten (static)
Version: 2
Requires: $requires
Libs: \${libdir}/lib$l.a
Cflags: -I\${includedir}/SDL2
PC
done
sed -i 's#^Libs: .*#Libs: ${libdir}/libfreetype.a#' "$prefix/lib/pkgconfig/freetype2.pc"
sed -i 's#^Libs: .*#Libs: ${libdir}/libpugixml.a#' "$prefix/lib/pkgconfig/pugixml.pc"
sed -i 's#^Libs: .*#Libs: ${libdir}/libSDL2.a#' "$prefix/lib/pkgconfig/sdl2.pc"
echo "$recipe" >"$prefix/.complete"
echo "wasm libraries: built into $prefix"
