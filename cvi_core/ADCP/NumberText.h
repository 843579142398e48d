#pragma once

#include <string>

namespace kelpra {

// Texts of real numbers as labels and command values show them.
//
// number_text(v): the shortest decimal form that reads back as exactly v, with at least
// one digit after the point (3 -> "3.0", 1490.25 -> "1490.25"); very large or very small
// magnitudes use an exponent ("1e+16", "1e-05"). A value that is not finite is written
// "0.0" so that no "nan" or "inf" ever reaches the user.
std::string number_text(double v);

// number_text(v, decimals): v rounded to `decimals` places, halves to the even neighbour
// judged on the exact binary value (0.125 -> "0.12", 0.375 -> "0.38", 2.675 -> "2.67"),
// then written as number_text. Negative zero after rounding is written as zero.
std::string number_text(double v, int decimals);

// A value as the user set it: a whole number without decimals ("10", "30"), any other in the
// number text ("2.5"); not finite: "0.0".
std::string whole_or_number_text(double v);

// v rounded to `decimals` places, halves to even on the exact binary value.
double round_half_even(double v, int decimals);

// `part` as a share of `total` in percent to one decimal ("12.3%"), the text the window and the
// report give every share of energy or data; a positive part too small for one decimal gives
// "<0.1%", and a total that is not positive "0.0%".
std::string share_text(double part, double total);

}  // namespace kelpra
