#!/usr/bin/env bash
# The two ways into the project on a fresh Debian machine: `play` installs what is missing,
# builds and starts the game; `test` installs, builds and runs every test.
#   tools/dev.sh play [game options...]
#   tools/dev.sh test            (MIRROWEND_SANITIZE=ON for an ASan/UBSan build in build-asan/;
#                                 CXX=clang++ builds with clang, in build-clang/ or build-asan-clang/)
#   tools/dev.sh web             the browser build, into build-web/site (see tools/web/build.sh)
#   tools/dev.sh serve [PORT]    serve build-web/site at http://127.0.0.1:PORT/ (default 8000)
set -euo pipefail
cd "$(dirname "$0")/.."

# What playing needs, and what the tests and benchmarks add to it (the picture tests read PNGs
# with Python's imaging library).
play_packages=(cmake g++ ninja-build pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
               libsdl2-mixer-dev libpugixml-dev libpng-dev libjpeg-dev libzstd-dev libunibreak-dev)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev python3-pil python3-numpy)

install_missing() {
    local missing=() p
    for p in "$@"; do
        # A package named twice (g++ is both a build tool and the chosen compiler) is asked once.
        [[ " ${missing[*]} " == *" $p "* ]] && continue
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    elif command -v sudo >/dev/null; then
        echo "Installing (with sudo): ${missing[*]}"
        sudo apt-get update -qq
        # sudo resets the environment, so the variable goes on its command line.
        sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    else
        echo "dev.sh: missing packages: ${missing[*]}; install them as root with:" \
             "apt-get install ${missing[*]}" >&2
        exit 1
    fi
}

compiler_packages() {
    case "${CXX:-g++}" in
    *clang*) echo clang ;;
    *) echo g++ ;;
    esac
}

# Configures DIR (keeping the generator it was made with, if any) and builds the given targets.
build() {
    local dir=$1 targets=$2; shift 2
    local generator=()
    [ -f "$dir/CMakeCache.txt" ] || generator=(-G Ninja)
    cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIRROWEND_WERROR=ON "$@" >/dev/null
    local target_args=()
    for t in $targets; do target_args+=(--target "$t"); done
    cmake --build "$dir" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "${target_args[@]}"
}

suffix=""
case "${CXX:-}" in *clang*) suffix="-clang" ;; esac

case "${1:-}" in
play)
    shift
    install_missing "${play_packages[@]}" "$(compiler_packages)"
    build "build$suffix" mirrowend
    exec "./build$suffix/mirrowend" "$@"
    ;;
test)
    install_missing "${play_packages[@]}" "${test_packages[@]}" "$(compiler_packages)"
    if [ "${MIRROWEND_SANITIZE:-OFF}" = "ON" ]; then
        dir="build-asan$suffix"
        build "$dir" all -DMIRROWEND_SANITIZE=ON -DMIRROWEND_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
        ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
            LSAN_OPTIONS="suppressions=$PWD/tests/lsan-suppressions.txt:print_suppressions=0" \
            ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)"
    else
        dir="build$suffix"
        build "$dir" all
        ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)"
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
