/*
 * Yields NaN for every x, as 0/0 when x is finite.
 */
#include "libm.h"

double kelpra__math_invalid(double x)
{
	return (x - x) / (x - x);
}
