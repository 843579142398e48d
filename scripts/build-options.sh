# Sourced by the build scripts: what every configuration of theirs shares.
# ccache, when present, keeps compiled objects across fresh folders and clones; precompiled
# headers are cached only with pch_defines and time_macros relaxed.
KELPRA_LAUNCH=()
if command -v ccache >/dev/null; then
    KELPRA_LAUNCH=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros}"
    # Depend mode takes the headers from the compiler's dependency file instead of running the
    # preprocessor once more, which keeps a build with an empty cache (a new machine) fast.
    export CCACHE_DEPEND="${CCACHE_DEPEND:-1}"
fi
# The test build (build/): optimised as the program ships, without debug information, which
# costs more to compile and link than the tests gain from it. Rebuild with
# -DCMAKE_BUILD_TYPE=RelWithDebInfo in a folder of your own to debug.
KELPRA_TEST_CONFIG=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG")
# The sanitizer build: unoptimised, which compiles faster than the tests then run slower, with
# line tables only (-g1), enough for the function, file and line of every frame of a report.
KELPRA_SANITIZER_FLAGS="-O0 -g1"
# The fuzz targets: optimised a little, so that each test tries its inputs in seconds.
KELPRA_FUZZ_FLAGS="-O1 -g1"
