#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan, UBSan) in build-fuzz/ and runs each for a bounded
# time, all at once; any finding fails the run and leaves its input in build-fuzz/findings/.
#   tools/fuzz.sh [SECONDS]        (default 60 each; e.g. tools/fuzz.sh 3600 for a long run)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
targets=(plist atlas language script pixels)

tools/install-packages.sh fuzz.sh clang-14 libclang-rt-14-dev

CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIRROWEND_FUZZ=ON -DMIRROWEND_WERROR=ON \
    -DMIRROWEND_TESTS=OFF -DMIRROWEND_BENCH=OFF >/dev/null
cmake --build build-fuzz --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" \
    --target "${targets[@]/#/fuzz_}"

# The committed corpus is the seed; what a run learns goes to a scratch copy.
rm -rf build-fuzz/run-corpus build-fuzz/findings
mkdir -p build-fuzz/findings
pids=()
for t in "${targets[@]}"; do
    mkdir -p "build-fuzz/run-corpus/$t"
    cp fuzz/corpus/"$t"/* "build-fuzz/run-corpus/$t/"
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ASAN_OPTIONS=detect_leaks=1 \
        "build-fuzz/fuzz/fuzz_$t" "build-fuzz/run-corpus/$t" -max_total_time="$seconds" -max_len=65536 \
        -timeout=10 -rss_limit_mb=2048 -artifact_prefix="build-fuzz/findings/$t-" \
        >"build-fuzz/$t.log" 2>&1 &
    pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
    t=${targets[$i]}
    if wait "${pids[$i]}"; then
        echo "fuzz_$t: $(grep -Eo 'Done [0-9]+ runs' "build-fuzz/$t.log" | tail -1) in ${seconds} s, no finding"
    else
        echo "fuzz_$t: FINDING (see build-fuzz/$t.log and build-fuzz/findings/)"
        tail -30 "build-fuzz/$t.log"
        status=1
    fi
done
exit $status
