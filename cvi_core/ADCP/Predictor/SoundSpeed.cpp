#include "ADCP/Predictor/SoundSpeed.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ADCP/NumberText.h"
#include "ADCP/Predictor/Maths.h"

namespace kelpra {

// C[i][j]: water term, pressure power i, temperature power j; A likewise for the term in S;
// B[i][j] for S^1.5 and D[i] for S^2.
struct SoundSpeedCoefficients {
    double C[4][6];
    double A[4][5];
    double B[2][2];
    double D[2];
};

const SoundSpeedCoefficients kChenMillero1977{
    {{1402.388, 5.03711, -5.80852e-2, 3.3420e-4, -1.47800e-6, 3.1464e-9},
     {0.153563, 6.8982e-4, -8.1788e-6, 1.3621e-7, -6.1185e-10, 0},
     {3.1260e-5, -1.7107e-6, 2.5974e-8, -2.5335e-10, 1.0405e-12, 0},
     {-9.7729e-9, 3.8504e-10, -2.3643e-12, 0, 0, 0}},
    {{1.389, -1.262e-2, 7.164e-5, 2.006e-6, -3.21e-8},
     {9.4742e-5, -1.2580e-5, -6.4885e-8, 1.0507e-8, -2.0122e-10},
     {-3.9064e-7, 9.1041e-9, -1.6002e-10, 7.988e-12, 0},
     {1.100e-10, 6.649e-12, -3.389e-13, 0, 0}},
    {{-1.922e-2, -4.42e-5}, {7.3637e-5, 1.7945e-7}},
    {1.727e-3, -7.9836e-6}};

const SoundSpeedCoefficients kWongZhu1995{
    {{1402.388, 5.03830, -5.81090e-2, 3.3432e-4, -1.47797e-6, 3.1419e-9},
     {0.153563, 6.8999e-4, -8.1829e-6, 1.3632e-7, -6.1260e-10, 0},
     {3.1260e-5, -1.7111e-6, 2.5986e-8, -2.5353e-10, 1.0415e-12, 0},
     {-9.7729e-9, 3.8513e-10, -2.3654e-12, 0, 0, 0}},
    {{1.389, -1.262e-2, 7.166e-5, 2.008e-6, -3.21e-8},
     {9.4742e-5, -1.2583e-5, -6.4928e-8, 1.0515e-8, -2.0142e-10},
     {-3.9064e-7, 9.1061e-9, -1.6009e-10, 7.994e-12, 0},
     {1.100e-10, 6.651e-12, -3.391e-13, 0, 0}},
    {{-1.922e-2, -4.42e-5}, {7.3637e-5, 1.7950e-7}},
    {1.727e-3, -7.9836e-6}};

namespace {

// Value at x of the polynomial with coefficients c[0] + c[1] x + ... (Horner).
template <std::size_t N>
double poly(const double (&c)[N], double x) {
    double v = 0;
    for (std::size_t i = N; i-- > 0;) v = v * x + c[i];
    return v;
}

// Value at (p, t) of sum over i of p^i x (polynomial i in t).
template <std::size_t I, std::size_t J>
double poly2(const double (&c)[I][J], double p, double t) {
    double v = 0;
    for (std::size_t i = I; i-- > 0;) v = v * p + poly(c[i], t);
    return v;
}

}  // namespace

double unesco_sound_speed(const SoundSpeedCoefficients& c, double temperature_c,
                          double salinity_ppt, double pressure_bar) {
    const double t = temperature_c;
    const double s = salinity_ppt;
    const double p = pressure_bar;
    // S^1.5 is undefined below 0; the caller flags such a salinity as out of range.
    const double s15 = s > 0 ? s * std::sqrt(s) : 0.0;
    return poly2(c.C, p, t) + poly2(c.A, p, t) * s + poly2(c.B, p, t) * s15 + poly(c.D, p) * s * s;
}

double depth_to_pressure_dbar(double depth_m, double latitude_deg) {
    if (!(depth_m > 0)) return 0.0;
    const double sin_lat = maths::sin(latitude_deg / 180 * std::numbers::pi);
    const double c1 = (5.92 + 5.25 * sin_lat * sin_lat) * 1e-3;
    const double c2 = 2.21e-6;
    // The smaller root of c2 p^2 - (1 - c1) p + z = 0; beyond the vertex (about 224 km)
    // there is none and the vertex pressure is the nearest answer.
    const double disc = std::max(0.0, (1 - c1) * (1 - c1) - 4 * c2 * depth_m);
    return ((1 - c1) - std::sqrt(disc)) / (2 * c2);
}

SeaWaterSoundSpeed sea_water_sound_speed(double temperature_c, double salinity_ppt, double depth_m,
                                         double latitude_deg) {
    const double pressure_bar = depth_to_pressure_dbar(depth_m, latitude_deg) / 10;
    const auto within = [](double v, double lo, double hi) { return v >= lo && v <= hi; };
    SeaWaterSoundSpeed r;
    r.m_s = unesco_sound_speed(kWongZhu1995, temperature_c, salinity_ppt, pressure_bar);
    r.extrapolated = !(within(temperature_c, 0, 40) && within(salinity_ppt, 0, 40) &&
                       within(pressure_bar, 0, 1000) && depth_m >= 0);
    if (!std::isfinite(r.m_s)) r = {0.0, true};
    return r;
}

double sound_speed_box_value(const SeaWaterSoundSpeed& c) {
    return std::clamp(round_half_even(c.m_s, 2), 1.0, 20000.0);
}

}  // namespace kelpra
