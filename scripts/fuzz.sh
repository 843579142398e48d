#!/usr/bin/env bash
# Longer hunts than the test run: every fuzz target of the file readers for FUZZ_SECONDS
# seconds (default 600), then the random user of the window with RANDOM_USER_SEEDS seeds
# (default 100) of RANDOM_USER_ACTIONS actions (default 1000).
#
# Inputs that reach new code are kept in build-fuzz/fuzz/found/<target>. A crash, hang or
# broken check leaves its input in build-fuzz/fuzz/ (crash-*, timeout-*, oom-*); replay it
# with build-fuzz/fuzz/fuzz_<target> FILE, and once the fault is mended add the input to
# fuzz/corpus/<target> so that every test run replays it.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$ROOT/scripts/deps.sh"
JOBS="$(nproc)"
FUZZ_SECONDS="${FUZZ_SECONDS:-600}"
source "$ROOT/scripts/build-options.sh"

CC=clang-14 CXX=clang++-14 cmake -S "$ROOT" -B "$ROOT/build-fuzz" -G Ninja \
    -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=$KELPRA_FUZZ_FLAGS" -DKELPRA_FUZZ=ON \
    -DKELPRA_BUILD_BENCHMARKS=OFF -DKELPRA_BUILD_PACKAGING=OFF "${KELPRA_LAUNCH[@]}"
cmake --build "$ROOT/build-fuzz" -j "$JOBS" --target kelpra_fuzzers

cd "$ROOT/build-fuzz/fuzz"
for corpus in "$ROOT"/fuzz/corpus/*/; do
    target="$(basename "$corpus")"
    echo "== fuzz_$target for $FUZZ_SECONDS s"
    mkdir -p "found/$target"
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 "./fuzz_$target" \
        -max_total_time="$FUZZ_SECONDS" -timeout=30 -rss_limit_mb=2048 -malloc_limit_mb=512 \
        -print_final_stats=1 -dict="$ROOT/fuzz/kelpra.dict" "found/$target" "$corpus"
done

cmake -S "$ROOT" -B "$ROOT/build" -G Ninja "${KELPRA_TEST_CONFIG[@]}" "${KELPRA_LAUNCH[@]}"
cmake --build "$ROOT/build" -j "$JOBS" --target test_random_user
echo "== random user: ${RANDOM_USER_SEEDS:-100} seeds of ${RANDOM_USER_ACTIONS:-1000} actions"
QT_QPA_PLATFORM=offscreen KELPRA_RANDOM_USER_SEEDS="${RANDOM_USER_SEEDS:-100}" \
    KELPRA_RANDOM_USER_ACTIONS="${RANDOM_USER_ACTIONS:-1000}" \
    "$ROOT/build/test_random_user" --gtest_filter='*WhateverTheUserDoes*'
