#pragma once

#include "kelpra_math.h"

namespace kelpra {

// The mathematical functions of the engine and the evaluation. One implementation (musl's,
// compiled into the core) serves every build, so the desktop and the browser page compute
// every figure to the same last bit; a C library's own functions may differ there.
namespace maths {

inline double cos(double x) { return kelpra_cos(x); }
inline double sin(double x) { return kelpra_sin(x); }
inline double log10(double x) { return kelpra_log10(x); }
inline double pow(double x, double y) { return kelpra_pow(x, y); }

}  // namespace maths

}  // namespace kelpra
