/* cos, sin, log10 and pow of musl's C library, renamed, so that the desktop and the
 * WebAssembly build compute the same bits: both compile this same code, where each would
 * otherwise call its own C library (glibc's and musl's differ in the last bit). */
#ifndef KELPRA_MATH_H
#define KELPRA_MATH_H

#ifdef __cplusplus
extern "C" {
#endif

double kelpra_cos(double x);
double kelpra_sin(double x);
double kelpra_log10(double x);
double kelpra_pow(double x, double y);

#ifdef __cplusplus
}
#endif

#endif
