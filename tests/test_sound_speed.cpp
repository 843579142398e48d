#include <gtest/gtest.h>

#include <cmath>

#include "ADCP/Predictor/SoundSpeed.h"

using namespace kelpra;

TEST(SoundSpeed, UnescoCheckValue) {
    // The check value published with the UNESCO algorithms (Fofonoff and Millard 1983,
    // UNESCO technical papers in marine science 44): S = 40, T = 40 degrees C (IPTS-68),
    // P = 10000 dbar gives 1731.995 m/s.
    EXPECT_NEAR(unesco_sound_speed(kChenMillero1977, 40, 40, 1000), 1731.995, 5e-4);
    // Wong and Zhu refitted the equation for ITS-90 temperatures (T90 = T68 / 1.00024); at
    // the same water it agrees with the original to about a hundredth of a m/s.
    EXPECT_NEAR(unesco_sound_speed(kWongZhu1995, 40 / 1.00024, 40, 1000), 1731.995, 0.01);
}

TEST(SoundSpeed, AgreesWithMackenzieInTheOcean) {
    // Mackenzie (1981), an independent nine-term fit in depth, holds to a few tenths of a
    // m/s over 2 to 30 degrees C, 25 to 40 ppt and 0 to 8000 m.
    const auto mackenzie = [](double t, double s, double d) {
        return 1448.96 + 4.591 * t - 5.304e-2 * t * t + 2.374e-4 * t * t * t + 1.340 * (s - 35) +
               1.630e-2 * d + 1.675e-7 * d * d - 1.025e-2 * t * (s - 35) -
               7.139e-13 * t * d * d * d;
    };
    const struct {
        double t, s, depth;
    } rows[] = {{10, 35, 0},   {25, 35, 100}, {20, 30, 200},
                {4, 35, 1000}, {2, 35, 4000}, {28, 40, 10}};
    for (const auto& r : rows) {
        const SeaWaterSoundSpeed c = sea_water_sound_speed(r.t, r.s, r.depth);
        EXPECT_NEAR(c.m_s, mackenzie(r.t, r.s, r.depth), 1.0) << r.t << " C " << r.depth << " m";
        EXPECT_FALSE(c.extrapolated);
    }
    // Ordinary moored water, where both fits are best: within 0.3 m/s.
    EXPECT_NEAR(sea_water_sound_speed(10, 35, 0).m_s, mackenzie(10, 35, 0), 0.3);
    EXPECT_NEAR(sea_water_sound_speed(10, 35, 50).m_s, mackenzie(10, 35, 50), 0.3);
}

TEST(SoundSpeed, DepthToPressure) {
    // Saunders' relation solved for pressure reads back as the depth it came from.
    for (double lat : {0.0, 30.0, 45.0, 90.0}) {
        const double s = std::sin(lat / 180 * 3.141592653589793);
        const double c1 = (5.92 + 5.25 * s * s) * 1e-3;
        for (double z : {1.0, 100.0, 4000.0, 10000.0}) {
            const double p = depth_to_pressure_dbar(z, lat);
            EXPECT_NEAR((1 - c1) * p - 2.21e-6 * p * p, z, 1e-7 * z) << lat << " " << z;
        }
    }
    // Cross-check with the UNESCO depth check value (10000 dbar at 30 degrees is 9712.653 m
    // in Fofonoff and Millard's standard ocean): Saunders is within a few metres.
    EXPECT_NEAR(depth_to_pressure_dbar(9712.653, 30), 10000, 10);
    EXPECT_EQ(depth_to_pressure_dbar(0), 0);
    EXPECT_EQ(depth_to_pressure_dbar(-5), 0);
}

TEST(SoundSpeed, FlagsWhatLiesOutsideTheFit) {
    const struct {
        double t, s, depth;
        bool extrapolated;
        const char* what;
    } rows[] = {
        {10, 35, 0, false, "surface sea water"},
        {0, 0, 0, false, "fresh water at freezing"},
        {40, 40, 9000, false, "warm, salty and deep, still inside"},
        {-1, 35, 0, true, "below 0 C"},
        {41, 35, 0, true, "above 40 C"},
        {10, 41, 0, true, "above 40 ppt"},
        {10, 35, 10000, true, "more than 1000 bar"},
        {-100, 99, 10000, true, "the box limits"},
    };
    for (const auto& r : rows) {
        const SeaWaterSoundSpeed c = sea_water_sound_speed(r.t, r.s, r.depth);
        EXPECT_EQ(c.extrapolated, r.extrapolated) << r.what;
        EXPECT_TRUE(std::isfinite(c.m_s)) << r.what;
    }
    // Warmer, saltier and deeper water carries sound faster.
    const double base = sea_water_sound_speed(10, 35, 100).m_s;
    EXPECT_GT(sea_water_sound_speed(11, 35, 100).m_s, base);
    EXPECT_GT(sea_water_sound_speed(10, 36, 100).m_s, base);
    EXPECT_GT(sea_water_sound_speed(10, 35, 200).m_s, base);
}
