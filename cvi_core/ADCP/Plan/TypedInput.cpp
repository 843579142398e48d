#include "ADCP/Plan/TypedInput.h"

#include <cmath>

#include "ADCP/FloatText.h"
#include "ADCP/NumberText.h"
#include "ADCP/Plan/PlanLimits.h"

namespace kelpra {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// True when `t` is digits with at most one point among them (at least one digit) and an
// optional exponent: the numbers a planner types, nothing the C library would read besides.
bool is_decimal(std::string_view t) {
    std::size_t i = 0, digits = 0;
    while (i < t.size() && is_digit(t[i])) ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && is_digit(t[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        const std::size_t first = i;
        while (i < t.size() && is_digit(t[i])) ++i;
        if (i == first) return false;
    }
    return i == t.size();
}

bool whole(const Setting& s) { return s.kind == SettingKind::Whole; }

// A number as these sentences write it: whole boxes as whole numbers, the others in the
// number text.
std::string value_text(const Setting& s, double v) {
    if (whole(s) && v == std::trunc(v) && std::abs(v) < 1e15) {
        return std::to_string(static_cast<long long>(v));
    }
    return number_text(v);
}

std::string named(const Setting& s, const std::string& tab) {
    return typed_name(s) + (tab.empty() ? "" : " in " + tab);
}

// The endings of a sentence on a number the box does not keep as typed: after the bound that
// replaces it, before and after the number it is rounded to.
struct Endings {
    const char* used;
    const char* rounded;
    const char* end;
};

std::string limited_text(const Setting& s, double typed, double kept, const std::string& tab,
                         const Endings& e) {
    if (kept == typed) return {};
    const std::string name = named(s, tab);
    const std::string k = value_text(s, kept);
    if (typed < s.limits.minimum || typed > s.limits.maximum) {
        const char* side = typed < s.limits.minimum ? " is below " : " is above ";
        return name + ": " + value_text(s, typed) + side + k + "; " + k + e.used;
    }
    return name + ": " + value_text(s, typed) + e.rounded + k + e.end;
}

}  // namespace

std::optional<double> typed_number(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::string t(text);
    if (const auto comma = t.find(','); comma != std::string::npos) t[comma] = '.';
    if (!is_decimal(t)) return std::nullopt;
    const std::optional<double> v = read_double(t);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return negative ? -*v : *v;
}

std::string typed_name(const Setting& setting) {
    std::string name = setting_name(setting);
    if (!name.empty() && name.back() == ')') {
        if (const auto open = name.rfind(" ("); open != std::string::npos) name.resize(open);
    }
    return name;
}

double kept_value(const Setting& setting, double typed) {
    return widget_value(typed, setting.limits);
}

std::string typing_hint(const Setting& setting, std::string_view text) {
    const std::optional<double> typed = typed_number(text);
    if (!typed) return {};
    return limited_text(
        setting, *typed, kept_value(setting, *typed), {},
        {" will be used when the edit ends.", " will be rounded to ", " when the edit ends."});
}

std::string limited_notice(const Setting& setting, double typed, double kept,
                           const std::string& tab) {
    return limited_text(setting, typed, kept, tab, {" is used.", " is rounded to ", "."});
}

std::string not_a_number_notice(const Setting& setting, std::string_view text,
                                std::optional<double> kept) {
    const std::string shown = kept ? value_text(setting, *kept) : "not set";
    // A long paste is quoted by its beginning.
    constexpr std::size_t kQuoted = 40;
    std::string quoted = first_characters(std::string(text), kQuoted);
    if (quoted.size() < text.size()) quoted += "...";
    return typed_name(setting) + ": \"" + quoted + "\" is not a number; " + shown + " is kept.";
}

std::string refused_key_notice(const Setting& setting) {
    return typed_name(setting) + ": only a number can be typed here (a comma counts as the point).";
}

std::string text_cut_notice(const Setting& setting, const std::string& tab) {
    const std::string longest = whole_or_number_text(setting.limits.maximum);
    return named(setting, tab) + ": longer than " + longest + " characters; the first " + longest +
           " are kept.";
}

std::string first_characters(const std::string& text, std::size_t longest) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A byte that starts a character (not a continuation byte 10xxxxxx).
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && count++ == longest) {
            return text.substr(0, i);
        }
    }
    return text;
}

}  // namespace kelpra
