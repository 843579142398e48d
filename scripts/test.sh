#!/usr/bin/env bash
# Installs what is missing, builds Kelpra and runs every test: once as a normal build,
# once under AddressSanitizer and UndefinedBehaviorSanitizer (KELPRA_SKIP_SANITIZERS=1 skips it).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$ROOT/scripts/deps.sh"
JOBS="$(nproc)"
# One build folder per configuration (build: tests, build-asan: sanitizers, build-fuzz: fuzz
# targets; scripts/run.sh builds build-release), so no command rebuilds another's folder.
source "$ROOT/scripts/build-options.sh"

cmake -S "$ROOT" -B "$ROOT/build" -G Ninja "${KELPRA_TEST_CONFIG[@]}" "${KELPRA_LAUNCH[@]}"
cmake --build "$ROOT/build" -j "$JOBS"
ctest --test-dir "$ROOT/build" --output-on-failure -j "$JOBS"

# The browser page (build-web/kelpra.html) and its tests in headless Chromium, against the
# desktop build's kelpra-predict (KELPRA_SKIP_WEB=1 skips them).
if [ "${KELPRA_SKIP_WEB:-0}" != 1 ]; then
    KELPRA_WEB_TEST=1 bash "$ROOT/scripts/web.sh"
fi

if [ "${KELPRA_SKIP_SANITIZERS:-0}" != 1 ]; then
    # The sanitizer build runs the tests only: no benchmarks, no package.
    cmake -S "$ROOT" -B "$ROOT/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        "-DCMAKE_CXX_FLAGS_DEBUG=$KELPRA_SANITIZER_FLAGS" -DKELPRA_SANITIZE=ON \
        -DKELPRA_BUILD_BENCHMARKS=OFF -DKELPRA_BUILD_PACKAGING=OFF "${KELPRA_LAUNCH[@]}"
    cmake --build "$ROOT/build-asan" -j "$JOBS"
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        ctest --test-dir "$ROOT/build-asan" --output-on-failure -j "$JOBS"
fi

if [ "${KELPRA_SKIP_SANITIZERS:-0}" != 1 ]; then
    # The autosave's worker thread, the file watch and the checked writes under
    # ThreadSanitizer: only those tests are built (folder build-tsan).
    cmake -S "$ROOT" -B "$ROOT/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" -DKELPRA_TSAN=ON \
        -DKELPRA_BUILD_BENCHMARKS=OFF -DKELPRA_BUILD_PACKAGING=OFF "${KELPRA_LAUNCH[@]}"
    cmake --build "$ROOT/build-tsan" -j "$JOBS" --target test_autosave test_failed_writes
    TSAN_OPTIONS="suppressions=$ROOT/tests/tsan.supp halt_on_error=1" \
        ctest --test-dir "$ROOT/build-tsan" -R '^(test_autosave|test_failed_writes)$' \
        --output-on-failure -j "$JOBS"
fi

# The fuzz targets of the file readers (clang, ASan, UBSan, folder build-fuzz): each replays
# its seed corpus and tries a fixed number of new inputs (KELPRA_SKIP_FUZZ=1 skips them).
if [ "${KELPRA_SKIP_FUZZ:-0}" != 1 ]; then
    CC=clang-14 CXX=clang++-14 cmake -S "$ROOT" -B "$ROOT/build-fuzz" -G Ninja \
        -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=$KELPRA_FUZZ_FLAGS" -DKELPRA_FUZZ=ON \
        -DKELPRA_BUILD_BENCHMARKS=OFF -DKELPRA_BUILD_PACKAGING=OFF "${KELPRA_LAUNCH[@]}"
    cmake --build "$ROOT/build-fuzz" -j "$JOBS" --target kelpra_fuzzers
    ctest --test-dir "$ROOT/build-fuzz" -L fuzz --output-on-failure -j "$JOBS"
fi
