/*
 * Turns doubles into display text by rearranging digit strings instead of scaling the number.
 * Shortest scientific text supplies the digits and the exponent says where the point goes.
 * Rounding to places happens first, through fixed text read back as a double, so the result is
 * again written in its shortest form.
 */
#include "ADCP/NumberText.h"

#include <cmath>
#include <cstdlib>

#include "ADCP/FloatText.h"

namespace kelpra {

double round_half_even(double v, int decimals) {
    if (!std::isfinite(v)) return v;
    // The fixed text rounds the exact binary value correctly, ties to even.
    const auto r = read_double(fixed_text(v, decimals));
    if (!r) return v;
    return *r == 0.0 ? 0.0 : *r;  // no negative zero
}

std::string number_text(double v) {
    if (!std::isfinite(v)) return "0.0";
    if (v == 0.0) return "0.0";

    // Shortest round-trip digits, then laid out as fixed or exponent form.
    const std::string sci = shortest_scientific_text(v);  // e.g. "-1.2345e+02"
    if (sci.empty()) return "0.0";

    const bool negative = sci[0] == '-';
    const std::size_t epos = sci.find('e');
    const int exponent = std::atoi(sci.c_str() + epos + 1);
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < epos; ++i) {
        if (sci[i] != '.') digits += sci[i];
    }

    std::string out = negative ? "-" : "";
    if (exponent < -4 || exponent >= 16) {
        out += digits[0];
        if (digits.size() > 1) out += "." + digits.substr(1);
        const int mag = std::abs(exponent);
        out += exponent < 0 ? "e-" : "e+";
        if (mag < 10) out += '0';
        out += std::to_string(mag);
        return out;
    }
    if (exponent < 0) {
        // One zero fewer than the exponent's size follows the point: 0.05 has digits "5" and
        // exponent -2, giving "0.05".
        out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        return out;
    }
    // Digits before the point: 1490.25 has exponent 3, so "149025" splits after four. 1200 has
    // only "12" and is padded to "1200.0".
    const auto int_len = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= int_len) {
        out += digits + std::string(int_len - digits.size(), '0') + ".0";
    } else {
        out += digits.substr(0, int_len) + "." + digits.substr(int_len);
    }
    return out;
}

std::string whole_or_number_text(double v) {
    // The range is checked before the conversion, which is undefined beyond long long.
    if (v == std::floor(v) && std::abs(v) < 1e15) {
        return std::to_string(static_cast<long long>(v));
    }
    // NaN fails the equality and infinity the bound, so both end here as "0.0".
    return number_text(v);
}

std::string number_text(double v, int decimals) {
    return number_text(round_half_even(v, decimals));
}

std::string share_text(double part, double total) {
    const double percent = total > 0.0 ? part / total * 100.0 : 0.0;
    const std::string text = number_text(std::isfinite(percent) ? percent : 0.0, 1);
    // Tested on the rounded text, so a share of 0.04 percent lands here while a zero part stays
    // "0.0%".
    if (part > 0.0 && text == "0.0") return "<0.1%";
    return text + "%";
}

}  // namespace kelpra
