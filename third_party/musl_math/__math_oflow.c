/*
 * Hands kelpra__math_xflow the sign and 2^769, whose square overflows a double.
 */
#include "libm.h"

double kelpra__math_oflow(uint32_t sign)
{
	return kelpra__math_xflow(sign, 0x1p769);
}
