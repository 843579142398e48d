#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelpra {

// Exact conversions between doubles and decimal text, the ground of every number text.
//
// The native build uses <charconv>. A C++ library without floating-point to_chars and
// from_chars (the WebAssembly build's) uses the `portable` forms, which give the same texts
// and values: exact integer arithmetic where a double's digits fit 128 bits, and otherwise the
// C library, whose printf writes the exact binary value rounded to nearest with ties to even
// and whose strtod reads correctly rounded.

// `v` with `decimals` digits after the point, rounded on the exact binary value with ties to
// even ("0.12" for 0.125 at two); empty for a value that is not finite.
std::string fixed_text(double v, int decimals);

// The shortest digits that read back as `v`, in exponent form as "-1.2345e+02" or "5e-324";
// empty for a value that is not finite.
std::string shortest_scientific_text(double v);

// The whole of `text` read as a decimal number ("12", "-0.5", "1e-3", ".5"; no blanks, no
// leading "+", no hexadecimal); absent for anything else, or beyond the range of a double.
// "inf" and "nan" read as what they say, as from_chars reads them.
std::optional<double> read_double(std::string_view text);

namespace portable {
std::string fixed_text(double v, int decimals);
std::string shortest_scientific_text(double v);
std::optional<double> read_double(std::string_view text);
}  // namespace portable

}  // namespace kelpra
