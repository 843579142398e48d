# Sourced by the build scripts: what every configuration of theirs shares.
# ccache on request (KELPRA_CCACHE=1): it keeps compiled objects across fresh folders and
# clones, but on an empty cache (a new machine, every CI run) it only adds work, a quarter
# more compile time as measured here. Precompiled headers are cached only with pch_defines
# and time_macros relaxed; depend mode takes the headers from the compiler's dependency file
# instead of running the preprocessor once more.
KELPRA_LAUNCH=()
if [ "${KELPRA_CCACHE:-0}" = 1 ] && command -v ccache >/dev/null; then
    KELPRA_LAUNCH=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros}"
    export CCACHE_DEPEND="${CCACHE_DEPEND:-1}"
fi
# The test build (build/): optimised (-O2), without debug information, which costs more to
# compile and link than the tests gain from it. Rebuild with
# -DCMAKE_BUILD_TYPE=RelWithDebInfo in a folder of your own to debug.
KELPRA_TEST_CONFIG=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG")
# The sanitizer build: unoptimised, which compiles faster than the tests then run slower, with
# line tables only (-g1), enough for the function, file and line of every frame of a report.
KELPRA_SANITIZER_FLAGS="-O0 -g1 -D_GLIBCXX_ASSERTIONS"
# The fuzz targets: optimised a little, so that each test tries its inputs in seconds.
KELPRA_FUZZ_FLAGS="-O1 -g1"
