#include "ADCP/Plan/PlanLimits.h"

#include <algorithm>
#include <cmath>

#include "ADCP/FloatText.h"

namespace kelpra {

namespace {

// Rounds `v` to `decimals` places with halves away from zero on the exact binary value, the
// rounding of the spin boxes' own number text.
double round_half_away(double v, int decimals) {
    // Every double has at most 1074 digits after the point, so this text is exact.
    constexpr int kExact = 1074;
    std::string text = fixed_text(v, kExact);
    if (text.empty()) return v;
    const std::size_t point = text.find('.');
    const bool up = text[point + 1 + static_cast<std::size_t>(decimals)] >= '5';
    text.resize(point + 1 + static_cast<std::size_t>(decimals));
    if (up) {
        // Add one in the last kept place, carrying through nines (and past the point).
        std::size_t i = text.size();
        bool carry = true;
        while (carry && i > 0) {
            --i;
            if (text[i] == '.' || text[i] == '-') continue;
            if (text[i] == '9') {
                text[i] = '0';
            } else {
                ++text[i];
                carry = false;
            }
        }
        if (carry) text.insert(text.begin() + (text[0] == '-' ? 1 : 0), '1');
    }
    const double r = read_double(text).value_or(v);
    return r == 0.0 ? 0.0 : r;
}

}  // namespace

double widget_value(double v, const SpinLimits& limits) {
    if (std::isnan(v)) return limits.maximum;
    // The bounds lie on the box's grid and rounding keeps order, so clamping first gives the
    // box's result (round, then clamp) without writing out huge numbers.
    return round_half_away(std::clamp(v, limits.minimum, limits.maximum), limits.decimals);
}

int widget_value(int v, const SpinLimits& limits) {
    return std::clamp(v, static_cast<int>(limits.minimum), static_cast<int>(limits.maximum));
}

bool is_subsystem_code(const std::string& code) {
    return std::any_of(plan_limits::subsystem_codes.begin(), plan_limits::subsystem_codes.end(),
                       [&](const char* c) { return code == c; });
}

}  // namespace kelpra
