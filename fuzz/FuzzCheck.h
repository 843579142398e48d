#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>

// Checks shared by the fuzz targets. A broken rule aborts, so libFuzzer keeps the input.

// Stops a figure that is NaN or infinite.
inline void require_finite(double value, const char* what) {
    if (std::isfinite(value)) return;
    std::fprintf(stderr, "%s is not finite: %g\n", what, value);
    std::abort();
}

inline void require(bool rule, const char* what) {
    if (rule) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

// The readers write a line to standard output for every damaged file; a fuzzer feeds them
// damaged files by the million, so their messages are dropped.
inline void quiet_standard_output() { std::cout.setstate(std::ios::badbit); }
