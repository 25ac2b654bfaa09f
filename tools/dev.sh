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
    tools/install-packages.sh dev.sh "$@"
}

# The sanitizers' runtime is only a recommendation of clang's, and we install without those.
compiler_packages() {
    case "${CXX:-g++}" in
    *clang*) echo clang; if [ "${MIRROWEND_SANITIZE:-OFF}" = "ON" ]; then echo libclang-rt-dev; fi ;;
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

# Runs ctest in DIR; ctest's own summary names a skipped test without its reason, which is only
# in the test's output (in LastTest.log), so the reasons follow the summary.
run_tests() {
    local dir=$1 status=0
    ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)" | tee "$dir/ctest-console.log" || status=$?
    if grep -q "(Skipped)$" "$dir/ctest-console.log"; then
        echo
        echo "Skipped tests and why:"
        sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$dir/ctest-console.log" |
            awk 'NR == FNR { skipped[$0] = 1; next }
                 /^[0-9]+\/[0-9]+ Test: / { name = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", name)
                                           want = (name in skipped); out = 0; why = ""; next }
                 !want { next }
                 /^Output:$/ { out = 1; next }
                 /^<end of output>$/ { print "  " name ": " (why == "" ? "(it gave no reason)" : why); want = 0; next }
                 # GoogleTest frames its output; what is left is the reason given.
                 out && !/^-+$/ && !/^\[/ && !/^Running main\(\)/ && !/^Note: Google Test filter/ &&
                     !/: Skipped$/ && !/^[[:space:]]*$/ { why = (why == "" ? $0 : why " " $0) }' \
                - "$dir/Testing/Temporary/LastTest.log"
    fi
    return "$status"
}

suffix=""
case "${CXX:-}" in *clang*) suffix="-clang" ;; esac

case "${1:-}" in
play)
    shift
    install_missing "${play_packages[@]}" $(compiler_packages)
    build "build$suffix" mirrowend
    # Without a display SDL's Wayland attempt prints its own complaint before the game's line;
    # say it once, plainly. A chosen video driver or a run that needs no window goes through.
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${SDL_VIDEODRIVER:-}" ] &&
        ! { [ -n "${XDG_RUNTIME_DIR:-}" ] && [ -S "$XDG_RUNTIME_DIR/wayland-0" ]; } &&
        [[ " $* " != *" --headless "* && " $* " != *" --help "* && " $* " != *" --version "* ]]; then
        echo "dev.sh: no display (DISPLAY and WAYLAND_DISPLAY are unset): play in a desktop session," \
             "or without one: tools/dev.sh play --headless --script FILE" >&2
        exit 1
    fi
    exec "./build$suffix/mirrowend" "$@"
    ;;
test)
    install_missing "${play_packages[@]}" "${test_packages[@]}" $(compiler_packages)
    if [ "${MIRROWEND_SANITIZE:-OFF}" = "ON" ]; then
        dir="build-asan$suffix"
        build "$dir" all -DMIRROWEND_SANITIZE=ON -DMIRROWEND_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
        ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
            LSAN_OPTIONS="suppressions=$PWD/tests/lsan-suppressions.txt:print_suppressions=0" \
            run_tests "$dir"
    else
        dir="build$suffix"
        build "$dir" all
        run_tests "$dir"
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
