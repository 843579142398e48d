// Linear wave theory: the dispersion relation's root and the orbital velocity, against their
// deep- and shallow-water limits and textbook examples.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "ADCP/Predictor/Waves.h"

using namespace kelpra;

namespace {

double omega(double period_s) { return 2 * std::numbers::pi / period_s; }

}  // namespace

TEST(Waves, WaveNumberSolvesTheDispersionRelationToTheLastBits) {
    const struct {
        double period_s, depth_m;
    } cases[] = {{10, 10}, {10, 100}, {8, 20}, {5, 3}, {12, 30}, {20, 2}, {3, 4000}, {25, 0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.period_s << " s in " << c.depth_m << " m");
        const double k = wave_number_rad_m(c.period_s, c.depth_m);
        const double w2 = omega(c.period_s) * omega(c.period_s);
        EXPECT_NEAR(kGravity_m_s2 * k * std::tanh(k * c.depth_m), w2, 8e-16 * w2);
    }
}

TEST(Waves, WaveNumberMeetsItsLimitsAndTextbookExamples) {
    // Deep water (h much longer than the wave): k = w^2 / g.
    const double deep = wave_number_rad_m(8, 5000);
    EXPECT_NEAR(deep, omega(8) * omega(8) / kGravity_m_s2, 1e-15 * deep);
    // Shallow water (kh small): k = w / sqrt(g h), to within (kh)^2 / 6.
    const double shallow = wave_number_rad_m(120, 2);
    const double limit = omega(120) / std::sqrt(kGravity_m_s2 * 2);
    EXPECT_NEAR(shallow, limit, limit * std::pow(limit * 2, 2) / 6 * 1.1);
    EXPECT_GT(shallow, limit) << "tanh x < x: the true k lies above the limit";
    // Wavelengths of textbook examples, m: 10 s waves are 156.1 m long in deep water and
    // about 92.3 m in 10 m of water.
    const struct {
        double period_s, depth_m, wavelength_m;
    } examples[] = {{10, 1000, 156.1}, {10, 10, 92.3}, {8, 20, 88.8}, {5, 3, 24.9}};
    for (const auto& e : examples) {
        EXPECT_NEAR(2 * std::numbers::pi / wave_number_rad_m(e.period_s, e.depth_m), e.wavelength_m,
                    0.1)
            << e.period_s << " s in " << e.depth_m << " m";
    }
}

TEST(Waves, OrbitalVelocityAtTheSurfaceAndTheSeabed) {
    const double H = 2, T = 8;
    // Deep water: pi H / T at the surface, nothing left at the seabed.
    EXPECT_NEAR(orbital_velocity_m_s(H, T, 5000, 5000), std::numbers::pi * H / T, 1e-12);
    EXPECT_LT(orbital_velocity_m_s(H, T, 5000, 0), 1e-100);
    // Shallow water: the same from the seabed to the surface, H / 2 sqrt(g / h).
    const double seabed = orbital_velocity_m_s(0.5, 60, 2, 0);
    const double surface = orbital_velocity_m_s(0.5, 60, 2, 2);
    EXPECT_NEAR(seabed, 0.25 * std::sqrt(kGravity_m_s2 / 2), 0.01);
    EXPECT_NEAR(surface / seabed, 1, 0.01);
    // In between it grows towards the surface; outside the water it is taken at the ends.
    const double h = 30;
    double below = 0;
    for (double z = 0; z <= h; z += 5) {
        const double u = orbital_velocity_m_s(H, T, h, z);
        EXPECT_GT(u, below) << z;
        below = u;
    }
    EXPECT_EQ(orbital_velocity_m_s(H, T, h, h + 10), orbital_velocity_m_s(H, T, h, h));
    EXPECT_EQ(orbital_velocity_m_s(H, T, h, -1), orbital_velocity_m_s(H, T, h, 0));
}

TEST(Waves, NoWaveNoVelocity) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const auto& [H, T, h] : {std::tuple{0.0, 8.0, 30.0},
                                  {2.0, 0.0, 30.0},
                                  {2.0, 8.0, 0.0},
                                  {-1.0, 8.0, 30.0},
                                  {2.0, nan, 30.0},
                                  {2.0, 8.0, -5.0}}) {
        EXPECT_EQ(orbital_velocity_m_s(H, T, h, 10), 0.0) << H << " " << T << " " << h;
    }
    EXPECT_EQ(wave_number_rad_m(0, 10), 0.0);
    EXPECT_EQ(wave_number_rad_m(8, 0), 0.0);
}
