#!/usr/bin/env bash
# Builds the libraries the web version links (SDL2, SDL2_image, FreeType, SDL2_ttf, SDL2_mixer,
# pugixml) as static wasm libraries from Debian's own source packages, into a cache directory
# that later builds reuse. Emscripten's ports would download from the internet; these do not.
#   tools/web/build-libs.sh PREFIX      (PREFIX/.complete marks a finished build of this recipe)
#   tools/web/build-libs.sh --source-entries /etc/apt    (the deb-src entries it would add)
set -euo pipefail

# FILE's binary entries as source entries, in FILE's own format: one-line "deb ..." lines in a
# .list file (or sources.list), deb822 stanzas in a .sources file. Prints nothing when it has none.
deb_src_of() {
    case "$1" in
    *.sources)
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             { enabled = 1; types = 0; n = split($0, line, "\n"); out = ""
               for (i = 1; i <= n; i++) {
                   l = line[i]
                   if (tolower(l) ~ /^enabled:[ \t]*no[ \t]*$/) enabled = 0
                   if (tolower(l) ~ /^types:/) {
                       if (l ~ /[: \t]deb([ \t]|$)/) types = 1
                       l = "Types: deb-src"
                   }
                   out = out l "\n"
               }
               if (enabled && types) { sub(/\n$/, "", out); print out } }' "$1"
        ;;
    *) sed -E -n 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' "$1" ;;
    esac
}

# The source entries for the archives of apt's configuration in ETC (/etc/apt), from the first
# of its files that has binary entries, in that file's format (apt rejects a one-line entry in a
# .sources file and a stanza in a .list one): the file name to write them to, then the entries.
source_entries() {
    local f entries
    for f in "$1/sources.list" "$1"/sources.list.d/*.list "$1"/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        case "$f" in */mirrowend-web-src.*) continue ;; esac
        entries=$(deb_src_of "$f")
        [ -n "$entries" ] || continue
        case "$f" in
        *.sources) echo mirrowend-web-src.sources ;;
        *) echo mirrowend-web-src.list ;;
        esac
        echo "$entries"
        return 0
    done
    echo "build-libs.sh: no binary archive in $1/sources.list or $1/sources.list.d/ to take sources from" >&2
    exit 1
}

# For a look (and the tests): what would be written for the configuration in ETC.
if [ "${1:-}" = "--source-entries" ]; then
    source_entries "$2"
    exit 0
fi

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
# The source entries added for the fetch, removed again when done (as .list or .sources).
srclist=""
apt_opts=(-o DPkg::Lock::Timeout=600 -o APT::Sandbox::User=root)
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
remove_sources() {
    if [ -n "$srclist" ] && [ -f "$srclist" ]; then
        "${as_root[@]}" rm -f "$srclist"
        "${as_root[@]}" apt-get -qq "${apt_opts[@]}" update || true
    fi
    srclist=""
}
trap 'remove_sources; rm -rf "$work"' EXIT

# Source entries that mirror the machine's own archives, when apt has none for them. Another
# build on this machine (another user's, another cache's) may add and remove the same entries:
# the adding, fetching and removing are done under a lock on apt's folder of sources.
exec 8</etc/apt/sources.list.d
flock 8
if ! apt-get source --print-uris -qq libsdl2 >/dev/null 2>&1; then
    entries=$(source_entries /etc/apt)
    name=$(head -1 <<<"$entries")
    entries=$(tail -n +2 <<<"$entries")
    if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null; then
        echo "build-libs.sh: apt has no source entries (deb-src) for Debian's sources; as root, add them to" \
            "/etc/apt/sources.list.d/$name and run apt-get update:" >&2
        echo "$entries" >&2
        exit 1
    fi
    srclist=/etc/apt/sources.list.d/$name
    echo "wasm libraries: adding source entries in $srclist (removed when done)"
    echo "$entries" | "${as_root[@]}" tee "$srclist" >/dev/null
    "${as_root[@]}" apt-get -qq "${apt_opts[@]}" update
fi

cd "$work"
echo "wasm libraries: fetching Debian's sources"
apt-get source -qq "${apt_opts[@]}" libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer pugixml freetype >sources.log 2>&1 ||
    { tail -20 sources.log; exit 1; }
remove_sources
exec 8<&-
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
