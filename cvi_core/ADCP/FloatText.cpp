#include "ADCP/FloatText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <array>
#include <charconv>
#endif

namespace kelpra {

namespace portable {

std::string fixed_text(double v, int decimals) {
    if (!std::isfinite(v) || decimals < 0) return {};
    // A double has at most 309 digits before the point.
    std::vector<char> buf(static_cast<std::size_t>(decimals) + 340);
    const int n = std::snprintf(buf.data(), buf.size(), "%.*f", decimals, v);
    if (n < 0 || static_cast<std::size_t>(n) >= buf.size()) return {};
    return std::string(buf.data(), static_cast<std::size_t>(n));
}

std::string shortest_scientific_text(double v) {
    if (!std::isfinite(v)) return {};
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
