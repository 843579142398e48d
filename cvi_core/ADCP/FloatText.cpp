#include "ADCP/FloatText.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <array>
#include <charconv>
#endif

namespace kelpra {

namespace portable {

namespace {

// 10^k, exact as doubles for k up to 22.
constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMostTens = 22;

__extension__ typedef unsigned __int128 Wide;

std::string digits_of(Wide n) {
    char buf[48];
    char* p = buf + sizeof buf;
    do {
        *--p = static_cast<char>('0' + static_cast<int>(n % 10));
        n /= 10;
    } while (n != 0);
    return std::string(p, buf + sizeof buf);
}

// The fixed text computed exactly in integers: the value is m x 2^e with m below 2^53, so
// m x 10^decimals fits 128 bits, and shifting it right by -e with the bits shifted out
// compared against one half rounds it to nearest, ties to even. Absent where the integers
// would not hold it (very large or very small values).
std::optional<std::string> exact_fixed_text(double v, int decimals) {
    if (decimals > kMostTens) return std::nullopt;
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(v), &exponent);
    const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int e = exponent - 53;
    Wide q = 0;
    if (e >= 0) {
        if (e > 10 || decimals > 19) return std::nullopt;
        q = (Wide(m) << e) * static_cast<std::uint64_t>(kTens[decimals]);
    } else {
        const int shift = -e;
        if (shift >= 127) return std::nullopt;
        Wide scaled = m;
        for (int i = 0; i < decimals; ++i) scaled *= 10;
        q = scaled >> shift;
        const Wide rest = scaled & ((Wide(1) << shift) - 1);
        const Wide half = Wide(1) << (shift - 1);
        if (rest > half || (rest == half && (q & 1) != 0)) ++q;
    }
    std::string digits = digits_of(q);
    const auto d = static_cast<std::size_t>(decimals);
    if (digits.size() <= d) digits.insert(0, d + 1 - digits.size(), '0');
    if (d > 0) digits.insert(digits.size() - d, 1, '.');
    return std::signbit(v) ? "-" + digits : digits;
}

// The shortest digits found with doubles alone: the fewest decimals k for which the integer n
// nearest the value x 10^k, read as n / 10^k, gives the value back (one correctly rounded
// division, as a reader of that decimal text rounds it). Below 2^52 two neighbouring integers
// never read as one double, so the n found is the only one at its k, and the closest. Where the
// rounded product misses the shortest n by one, a later k finds the same digits followed by
// zeros, which are dropped. Absent for values outside that reach.
std::optional<std::string> quick_shortest_text(double v) {
    const double a = std::fabs(v);
    if (!std::isnormal(a) || a >= 0x1p52) return std::nullopt;
    for (int k = 0; k <= kMostTens; ++k) {
        const double s = a * kTens[k];
        if (s >= 0x1p52) return std::nullopt;
        const double n = std::nearbyint(s);
        if (n <= 0 || n / kTens[k] != a) continue;
        std::string digits = digits_of(static_cast<std::uint64_t>(n));
        const int exponent = static_cast<int>(digits.size()) - 1 - k;
        while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
        std::string text = v < 0 ? "-" : "";
        text += digits[0];
        if (digits.size() > 1) text += "." + digits.substr(1);
        text += exponent < 0 ? "e-" : "e+";
        const int mag = std::abs(exponent);
        if (mag < 10) text += '0';
        return text + std::to_string(mag);
    }
    return std::nullopt;
}

// A plain decimal ("-12.50", "3e-2") of at most 15 significant digits read as one correctly
// rounded multiplication or division of two exact doubles. Absent for any other text.
std::optional<double> quick_read_double(std::string_view text) {
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative) ++i;
    std::uint64_t w = 0;
    int significant = 0;
    int decimal_exponent = 0;
    std::size_t whole = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++whole) {
        if (w != 0 || text[i] != '0') ++significant;
        w = w * 10 + static_cast<std::uint64_t>(text[i] - '0');
        if (significant > 15) return std::nullopt;
    }
    if (whole == 0) return std::nullopt;
    if (i < text.size() && text[i] == '.') {
        std::size_t fraction = 0;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++fraction) {
            if (w != 0 || text[i] != '0') ++significant;
            w = w * 10 + static_cast<std::uint64_t>(text[i] - '0');
            --decimal_exponent;
            if (significant > 15) return std::nullopt;
        }
        if (fraction == 0) return std::nullopt;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool minus = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        int x = 0;
        std::size_t n = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && n < 4; ++i, ++n) {
            x = x * 10 + (text[i] - '0');
        }
        if (n == 0 || n == 4) return std::nullopt;
        decimal_exponent += minus ? -x : x;
    }
    if (i != text.size()) return std::nullopt;
    double v = static_cast<double>(w);
    if (w != 0) {
        if (decimal_exponent > kMostTens || decimal_exponent < -kMostTens) return std::nullopt;
        v = decimal_exponent >= 0 ? v * kTens[decimal_exponent] : v / kTens[-decimal_exponent];
    }
    return negative ? -v : v;
}

}  // namespace

std::string fixed_text(double v, int decimals) {
    if (!std::isfinite(v) || decimals < 0) return {};
    if (auto text = exact_fixed_text(v, decimals)) return *text;
    // A double has at most 309 digits before the point.
    std::vector<char> buf(static_cast<std::size_t>(decimals) + 340);
    const int n = std::snprintf(buf.data(), buf.size(), "%.*f", decimals, v);
    if (n < 0 || static_cast<std::size_t>(n) >= buf.size()) return {};
    return std::string(buf.data(), static_cast<std::size_t>(n));
}

std::string shortest_scientific_text(double v) {
    if (!std::isfinite(v)) return {};
    if (auto text = quick_shortest_text(v)) return *text;
    char buf[64];
    // The fewest significant digits that read back as the same double; 17 always do. Two
    // decimals of at most 15 digits never read as the same double, so when 15 digits read
    // back, the shortest are those 15 without their trailing zeros: one try instead of up to
    // fifteen, the same text. (Not for subnormal numbers, which have fewer digits.)
    std::snprintf(buf, sizeof buf, "%.14e", v);
    if (std::isnormal(v) && std::strtod(buf, nullptr) == v) {
        std::string text = buf;
        const std::size_t e = text.find('e');
        std::size_t end = e;
        while (text[end - 1] == '0') --end;
        if (text[end - 1] == '.') --end;
        return text.erase(end, e - end);
    }
    for (int digits = std::isnormal(v) ? 16 : 1; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*e", digits - 1, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
}

std::optional<double> read_double(std::string_view text) {
    if (const auto v = quick_read_double(text)) return v;
    if (text.empty()) return std::nullopt;
    std::string s(text);
    // What from_chars refuses and strtod would take: blanks, a plus sign, hexadecimal.
    const std::size_t digits = s[0] == '-' ? 1 : 0;
    if (digits >= s.size() || s[digits] == '+' || s[digits] == '-' ||
        std::isspace(static_cast<unsigned char>(s[digits]))) {
        return std::nullopt;
    }
    if (s.size() > digits + 1 && s[digits] == '0' &&
        (s[digits + 1] == 'x' || s[digits + 1] == 'X')) {
        return std::nullopt;
    }
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size()) return std::nullopt;
    // Out of range: from_chars reports it; strtod gives a huge value or zero with ERANGE.
    // Underflow to a subnormal is a value all the same.
    if (errno == ERANGE && (std::isinf(v) || v == 0.0)) return std::nullopt;
    return v;
}

}  // namespace portable

#ifdef __EMSCRIPTEN__

std::string fixed_text(double v, int decimals) { return portable::fixed_text(v, decimals); }
std::string shortest_scientific_text(double v) { return portable::shortest_scientific_text(v); }
std::optional<double> read_double(std::string_view text) { return portable::read_double(text); }

#else

std::string fixed_text(double v, int decimals) {
    if (!std::isfinite(v) || decimals < 0) return {};
    std::vector<char> buf(static_cast<std::size_t>(decimals) + 340);
    const auto [end, ec] =
        std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, decimals);
    if (ec != std::errc()) return {};
    return std::string(buf.data(), end);
}

std::string shortest_scientific_text(double v) {
    if (!std::isfinite(v)) return {};
    std::array<char, 64> buf{};
    const auto [end, ec] =
        std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::scientific);
    if (ec != std::errc()) return {};
    return std::string(buf.data(), end);
}

std::optional<double> read_double(std::string_view text) {
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

#endif

}  // namespace kelpra
