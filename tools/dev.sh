#!/usr/bin/env bash
# The two ways into the project on a fresh Debian machine: `play` installs what is missing,
# builds and starts the game; `test` installs, builds and runs every test.
#   tools/dev.sh play [game options...]
#   tools/dev.sh test            (MIRROWEND_SANITIZE=ON for an ASan/UBSan build in build-asan/)
#   tools/dev.sh web             the browser build, into build-web/site (see tools/web/build.sh)
#   tools/dev.sh serve [PORT]    serve build-web/site at http://127.0.0.1:PORT/ (default 8000)
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake g++ ninja-build pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
          libsdl2-mixer-dev libpugixml-dev libgtest-dev libgmock-dev libbenchmark-dev)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
    local dir=$1; shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
}

case "${1:-}" in
play)
    shift
    install_missing
    build build
    exec ./build/mirrowend "$@"
    ;;
test)
    install_missing
    if [ "${MIRROWEND_SANITIZE:-OFF}" = "ON" ]; then
        build build-asan -DMIRROWEND_SANITIZE=ON -DMIRROWEND_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
        ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
            ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)"
    else
        build build
        ctest --test-dir build --output-on-failure --parallel "$(nproc)"
    fi
    ;;
web)
    exec tools/web/build.sh build-web/site
    ;;
serve)
    [ -f build-web/site/index.html ] || { echo "No browser build yet: tools/dev.sh web" >&2; exit 1; }
    exec python3 tools/web/serve.py build-web/site --port "${2:-8000}" ${MIRROWEND_SERVE_BIND:+--bind "$MIRROWEND_SERVE_BIND"}
    ;;
*)
    echo "usage: tools/dev.sh play [options] | test | web | serve [PORT]" >&2
    exit 2
    ;;
esac
