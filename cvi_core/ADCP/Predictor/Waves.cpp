#include "ADCP/Predictor/Waves.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "ADCP/Predictor/Maths.h"

namespace kelpra {

namespace {

// e^x through the one power function every build shares, so the page and the desktop agree to
// the last bit.
double exp_shared(double x) { return maths::pow(std::numbers::e, x); }

double tanh_shared(double x) {
    const double e = exp_shared(-2 * std::abs(x));
    return std::copysign((1 - e) / (1 + e), x);
}

bool positive(double v) { return std::isfinite(v) && v > 0; }

}  // namespace

double wave_number_rad_m(double period_s, double depth_m) {
    if (!positive(period_s) || !positive(depth_m)) return 0;
    const double w = 2 * std::numbers::pi / period_s;
    // In x = k h the relation reads x tanh x = y, y = w^2 h / g. Newton's method from an
    // explicit estimate good to about 1.5 % (x = y coth(y^(3/4))^(2/3)) converges in a few
    // steps; it stops where a step no longer moves x, or moves it back and forth in the last
    // bit, keeping the x that fits best.
    const double y = w * w * depth_m / kGravity_m_s2;
    const auto residual = [y](double x) { return std::abs(x * tanh_shared(x) - y); };
    double x = y * maths::pow(1 / tanh_shared(maths::pow(y, 0.75)), 2.0 / 3.0);
    for (int i = 0; i < 60; ++i) {
        const double t = tanh_shared(x);
        const double next = x - (x * t - y) / (t + x * (1 - t * t));
        if (!std::isfinite(next) || next == x) break;
        if (std::abs(next - x) <= 4 * std::numeric_limits<double>::epsilon() * x) {
            if (residual(next) < residual(x)) x = next;
            break;
        }
        x = next;
    }
    return x / depth_m;
}

double orbital_velocity_m_s(double wave_height_m, double period_s, double depth_m,
                            double height_m) {
    if (!positive(wave_height_m) || !positive(period_s) || !positive(depth_m) ||
        !std::isfinite(height_m)) {
        return 0;
    }
    const double k = wave_number_rad_m(period_s, depth_m);
    const double z = std::clamp(height_m, 0.0, depth_m);
    // cosh(k z) / sinh(k h) without overflow in deep water:
    // e^(k (z - h)) (1 + e^(-2 k z)) / (1 - e^(-2 k h)).
    const double ratio = exp_shared(k * (z - depth_m)) * (1 + exp_shared(-2 * k * z)) /
                         (1 - exp_shared(-2 * k * depth_m));
    return std::numbers::pi * wave_height_m / period_s * ratio;
}

}  // namespace kelpra
