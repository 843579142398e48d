#include <gtest/gtest.h>

#include <cmath>

#include "ADCP/Predictor/DataStorage.h"
#include "ADCP/Predictor/MaxVelocity.h"
#include "ADCP/Predictor/Power.h"
#include "ADCP/Predictor/Range.h"
#include "ADCP/Predictor/STD.h"
#include "ADCP/Subsystem.h"
#include "test_engine_fixture.h"

TEST(EnginePower, ReceiverPowerByBeamCount) {
    // No band: the receiver listens the whole interval. One hour of 1 s ensembles then
    // costs exactly the receiver power in watt-hours.
    const auto file = write_fixture();
    const struct {
        int beams;
        double watts;
    } cases[] = {{4, 3.8}, {5, 4.3}, {6, 3.8}, {8, 5.0}, {1, 3.8}};
    for (const auto& c : cases) {
        const double e = calculate_power({.SystemFrequency = 500,
                                          .CBTON = false,
                                          .CEI = 1,
                                          .DeploymentDuration = 1.0 / 24,
                                          .Beams = c.beams},
                                         file);
        EXPECT_NEAR(e, c.watts, 1e-12) << c.beams << " beams";
    }
}

TEST(EnginePower, BottomTrackPingsPerEnsemble) {
    // Only the bottom-track receive term is left: no bins, no time between pings, 1 h
    // ensembles, boot power 3600 W, so the energy is pings x 0.0015 s/m x range.
    const auto file = write_fixture({{"\"SystemBootPower\": 0", "\"SystemBootPower\": 3600"}});
    const PredictionParams base{.SystemFrequency = 576000,
                                .CWPBN = 0,
                                .CBTON = true,
                                .CEI = 3600,
                                .DeploymentDuration = 1,
                                .CWPTBP = 0};
    const double range = calculate_predicted_range(base, file).bottom_track_m;
    ASSERT_GT(range, 0);
    const struct {
        int cwpp;
        double pings;
    } cases[] = {{0, 1}, {9, 1}, {15, 2}, {25, 2}, {35, 4}, {500, 50}};
    for (const auto& c : cases) {
        PredictionParams p = base;
        p.CWPP = c.cwpp;
        EXPECT_NEAR(calculate_power(p, file), 24 * c.pings * 0.0015 * range, 1e-9) << c.cwpp;
    }
    PredictionParams off = base;
    off.CBTON = false;
    EXPECT_EQ(calculate_power(off, file), 0.0);
}

TEST(EnginePower, WakeUpsAndZeroInterval) {
    const auto file = write_fixture({{"\"SystemBootPower\": 0", "\"SystemBootPower\": 1"},
                                     {"\"SystemWakeupTime\": 0", "\"SystemWakeupTime\": 3600"}});
    // One wake-up costs 1 Wh here; nothing else draws power outside a band.
    const PredictionParams base{.SystemFrequency = 500,
                                .CWPBN = 0,
                                .CBTON = false,
                                .DeploymentDuration = 1,
                                .Beams = 4,
                                .CWPTBP = 0.1};
    const auto energy = [&](double cei, double tbp, int pings) {
        PredictionParams p = base;
        p.CEI = cei;
        p.CWPTBP = tbp;
        p.CWPP = pings;
        // Take the receive term (CEI x 3.8 W per ensemble and ping) out again.
        const double ensembles = cei == 0 ? 0 : std::nearbyint(86400 / cei);
        return calculate_power(p, file) - cei * 3.8 * ensembles * pings / 3600;
    };
    EXPECT_NEAR(energy(0, 0.1, 1), 1, 1e-9);        // no ensembles: one wake-up
    EXPECT_NEAR(energy(3.0, 0.1, 1), 1, 1e-9);      // continuous pinging: one wake-up
    EXPECT_NEAR(energy(3.2, 0.1, 1), 27000, 1e-6);  // one per ensemble
    EXPECT_NEAR(energy(3.2, 3.5, 2), 54000, 1e-6);  // one per ping
    // Waking up through the key SystemWakeupTime, overridden only by SystemWakeUpTime.
    PredictionParams p = base;
    p.CEI = 0;
    p.SystemWakeUpTime = 7200;
    EXPECT_NEAR(calculate_power(p, file), 2, 1e-9);
}

TEST(EnginePower, BurstChargesSleepAndLeakageForItsOwnInterval) {
    // Sleep and capacitor leakage only: no ensembles in a burst and nothing else drawing power.
    const auto file = write_fixture({{"\"SystemSleepPower\": 0", "\"SystemSleepPower\": 0.01"},
                                     {"\"XMIT_V\": 0, \"UF\": 0", "\"XMIT_V\": 40, \"UF\": 5000"}});
    const PredictionParams standard{
        .SystemFrequency = 576000, .CBTON = false, .CEI = 0, .DeploymentDuration = 2};
    const double days = calculate_power(standard, file);
    const double leakage_per_hour = 1.3 * 40 * 1e-6 * 3.0 * std::sqrt(2e-6 * 5000 * 40);
    EXPECT_NEAR(days, 48 * (0.01 + leakage_per_hour), 1e-12);

    for (double interval : {600.0, 3600.0}) {
        PredictionParams burst = standard;
        burst.CEI = 10;
        burst.CBI = true;
        burst.CBI_BurstInterval = interval;
        burst.CBI_NumEns = 0;
        EXPECT_NEAR(calculate_burst_power(burst, file), days, 1e-12) << interval << " s";
    }
    // The default hourly burst keeps the figure of one hour per burst: 48 bursts in 2 days.
    EXPECT_DOUBLE_EQ(calculate_burst_power({.SystemFrequency = 576000,
                                            .CBTON = false,
                                            .CEI = 10,
                                            .DeploymentDuration = 2,
                                            .CBI = true,
                                            .CBI_BurstInterval = 3600,
                                            .CBI_NumEns = 0},
                                           file),
                     48 * (0.01 + 1.3 * 40 * 1e-6 * (3.0 * std::sqrt(2e-6 * 5000 * 40))));
    EXPECT_EQ(calculate_burst_power({.CBI_BurstInterval = 0}, file), 0.0);
}

TEST(EngineBatteries, CountsAndUnusableBatteries) {
    const auto file = write_fixture();
    const PredictionParams alkaline{.DeploymentDuration = 30,
                                    .PowerUsage = 30754.86,
                                    .BatteryCapacity = 440,
                                    .BatteryDerate = 0.85,
                                    .BatterySelfDischarge = 0.05};
    EXPECT_NEAR(calculate_number_batteries(alkaline, file), 82.23, 5e-3);
    PredictionParams small = alkaline;
    small.PowerUsage = 65.1;
    EXPECT_NEAR(calculate_number_batteries(small, file), 0.174, 5e-4);
    PredictionParams none = alkaline;
    none.PowerUsage.reset();
    EXPECT_EQ(calculate_number_batteries(none, file), 0.0);

    PredictionParams drained = alkaline;
    drained.BatterySelfDischarge = 1e6;
    double n = 1;
    EXPECT_EQ(stdout_of([&] { n = calculate_number_batteries(drained, file); }),
              "The usable energy per battery is not positive\n");
    EXPECT_EQ(n, 0.0);
}

TEST(EngineStorage, EnsembleSizesAndAmounts) {
    const auto file = write_fixture();
    const PredictionParams all_on{};  // the fixture turns every data set on
    const PredictionParams mixed{.IsE0000002 = false,
                                 .IsE0000004 = false,
                                 .IsE0000007 = false,
                                 .IsE0000009 = false,
                                 .IsE0000011 = false,
                                 .IsE0000013 = false,
                                 .IsE0000015 = false};
    const PredictionParams all_off{.IsE0000001 = false,
                                   .IsE0000002 = false,
                                   .IsE0000003 = false,
                                   .IsE0000004 = false,
                                   .IsE0000005 = false,
                                   .IsE0000006 = false,
                                   .IsE0000007 = false,
                                   .IsE0000008 = false,
                                   .IsE0000009 = false,
                                   .IsE0000010 = false,
                                   .IsE0000011 = false,
                                   .IsE0000012 = false,
                                   .IsE0000013 = false,
                                   .IsE0000014 = false,
                                   .IsE0000015 = false};
    PredictionParams nmea_only = all_off;
    nmea_only.IsE0000011 = true;
    struct Case {
        const char* what;
        PredictionParams flags;
        const char* format;
        int bins, beams;
        double size;
    };
    const Case cases[] = {
        {"CVB, all on", all_on, "CVB", 30, 4, 4696},
        {"CVB, mixed", mixed, "CVB", 30, 4, 2760},
        {"PD0 ignores the flags", mixed, "PD0", 30, 4, 831},
        {"PD0, all on", all_on, "PD0", 30, 4, 831},
        {"CVB, nothing", all_off, "CVB", 30, 4, 36},
        {"CVB, NMEA not counted", nmea_only, "CVB", 30, 4, 36},
        {"CVB, 1 bin 1 beam", all_on, "CVB", 1, 1, 1088},
        {"PD0, 1 bin 1 beam", all_on, "PD0", 1, 1, 236},
        {"CVB, 200 bins", all_on, "CVB", 200, 4, 23736},
        {"PD0, 200 bins", all_on, "PD0", 200, 4, 4231},
        {"any other text is PD0", all_on, "", 30, 4, 831},
    };
    for (const auto& c : cases) {
        PredictionParams p = c.flags;
        p.CEOUTPUT = c.format;
        p.CWPBN = c.bins;
        p.Beams = c.beams;
        EXPECT_EQ(calculate_ensemble_size(p, file), c.size) << c.what;
        p.DeploymentDuration = 30;
        p.CEI = 1;
        EXPECT_EQ(calculate_storage_amount(p, file), 2592000 * c.size) << c.what;
    }
    EXPECT_EQ(bytes_2_human_readable(calculate_storage_amount(
                  {.CWPBN = 30, .CEI = 1, .DeploymentDuration = 30, .Beams = 4, .CEOUTPUT = "CVB"},
                  file)),
              "11.3 GB");

    // Burst: PD0, 1024 ensembles every hour for 2 days is 48 bursts.
    EXPECT_EQ(calculate_burst_storage_amount({.CWPBN = 30,
                                              .DeploymentDuration = 2,
                                              .Beams = 4,
                                              .CBI_BurstInterval = 3600,
                                              .CBI_NumEns = 1024,
                                              .CEOUTPUT = "PD0"},
                                             file),
              40845312.0);
    EXPECT_EQ(calculate_burst_storage_amount({.CBI_BurstInterval = 0}, file), 0.0);
    // 2.5 and 1.5 ensembles in a day both round to 2; no interval, no ensembles.
    for (double cei : {34560.0, 57600.0}) {
        EXPECT_EQ(
            calculate_storage_amount(
                {.CWPBN = 30, .CEI = cei, .DeploymentDuration = 1, .Beams = 4, .CEOUTPUT = "PD0"},
                file),
            2 * 831.0)
            << cei;
    }
    EXPECT_EQ(calculate_storage_amount({.CEI = 0}, file), 0.0);
}

TEST(EngineCalibration, ShippedFileGivesRealisticRanges) {
    // Default broadband setups of each subsystem frequency with the shipped constants.
    const struct {
        const char* code;
        double bin, diameter, wp_min, wp_max;
    } cases[] = {
        {"2", 1, 0.05, 15, 25},    {"3", 2, 0.075, 45, 70},    {"4", 4, 0.075, 100, 170},
        {"D", 8, 0.075, 200, 350}, {"E", 16, 0.075, 400, 700},
    };
    for (const auto& c : cases) {
        const PredictionParams p{.CWPBS = c.bin,
                                 .CWPBB_LagLength = 0.5,
                                 .BeamAngle = 20,
                                 .CWPBB = 1,
                                 .SystemFrequency = ss_frequency(c.code),
                                 .SpeedOfSound = 1490,
                                 .CWPON = true,
                                 .CBTON = true,
                                 .BeamDiameter = c.diameter,
                                 .Salinity = 35,
                                 .Temperature = 10};
        std::string out;
        const auto r = [&] {
            PredictedRange got;
            out = stdout_of([&] { got = calculate_predicted_range(p); });
            return got;
        }();
        EXPECT_EQ(out, "") << c.code;
        EXPECT_GE(r.water_profile_m, c.wp_min) << c.code;
        EXPECT_LE(r.water_profile_m, c.wp_max) << c.code;
        EXPECT_GE(r.bottom_track_m, 1.6 * r.water_profile_m) << c.code;
        EXPECT_LE(r.bottom_track_m, 2.4 * r.water_profile_m) << c.code;
        EXPECT_GT(calculate_std(p), 0) << c.code;
        EXPECT_GT(calculate_max_velocity(p), 0) << c.code;
    }
}

TEST(EngineCalibration, ShippedFileGivesRealisticEnergy) {
    // 600 kHz, four beams, one ping a second for 30 days: a handful of alkaline packs.
    const PredictionParams continuous{.CWPP = 1,
                                      .SystemFrequency = 576000,
                                      .CBTON = false,
                                      .CEI = 1,
                                      .DeploymentDuration = 30,
                                      .Beams = 4};
    const double energy = calculate_power(continuous);
    const double packs = calculate_number_batteries(
        {.DeploymentDuration = 30, .PowerUsage = energy, .BatteryCapacity = 440});
    EXPECT_GT(packs, 3);
    EXPECT_LT(packs, 12);
    // A moored setup, 30 pings every 10 minutes: well under one pack.
    const double moored = calculate_power({.CWPP = 30,
                                           .SystemFrequency = 576000,
                                           .CBTON = false,
                                           .CEI = 600,
                                           .DeploymentDuration = 30,
                                           .Beams = 4,
                                           .CWPTBP = 0.5});
    EXPECT_GT(moored, 10);
    EXPECT_LT(moored, 0.5 * 440 * 0.85);
}
